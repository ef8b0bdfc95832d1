#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/EnumNames.h"
#include "platform/scene/LoadContext.h"

// No number in a scene is larger than this: nothing in the game is a billion metres, seconds or
// newtons, and Bullet and the renderer lose all precision long before. A file with 1e39 or 1e300
// gets a content error instead of an infinity or a lost body.
inline constexpr double kMaxSceneNumber = 1e9;

// Reads a number into a float, refusing one beyond kMaxSceneNumber.
float ReadSceneFloat(const nlohmann::json& j, LoadContext& ctx);

// How a field of type F is read from a scene file. Each supported type specialises it; a field
// of an unsupported type fails to compile at its registration.
template <class F, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(F) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected an integer");
        // Above 2^63 the reader keeps the number unsigned; read as signed it would wrap.
        const bool tooLarge =
            j.is_number_unsigned()
                ? j.get<unsigned long long>() >
                      static_cast<unsigned long long>(std::numeric_limits<int>::max())
                : j.get<long long>() > std::numeric_limits<int>::max();
        if (tooLarge ||
            (!j.is_number_unsigned() && j.get<long long>() < std::numeric_limits<int>::min()))
            ctx.Fail("integer out of range");
        out = static_cast<int>(j.get<long long>());
    }
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
        out = ReadSceneFloat(j, ctx);
    }
};

template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, double& out, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<double>();
        if (!(std::abs(out) <= kMaxSceneNumber)) ctx.Fail("number out of range");
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        out = j.get<std::string>();
    }
};

// Fixed-size float vectors are arrays of numbers: [x, y, z].
void ReadFloats(const nlohmann::json& j, float* out, size_t n, LoadContext& ctx);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out,
                     LoadContext& ctx) {
        ReadFloats(j, &out[0], N, ctx);
    }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
        }
        std::string list;
        for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        ctx.Fail("expected one of " + list);
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static void Read(const nlohmann::json& j, std::vector<F>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, i);
            FieldCodec<F>::Read(j[i], out[i], ctx);
        }
    }
};

// A field's sane range, given at its registration: `.Field("radius", &T::radius, {0, 1000})`. A
// value outside it is a content error naming the field. Vectors are checked element by element.
struct FieldLimits {
    double min;
    double max;
};

inline constexpr FieldLimits kNonNegative{0, kMaxSceneNumber};

void FailLimits(FieldLimits limits, LoadContext& ctx);

template <class F>
void CheckLimits(const F& value, FieldLimits limits, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<F>) {
        const auto v = static_cast<double>(value);
        if (!(v >= limits.min && v <= limits.max)) FailLimits(limits, ctx);
    } else {
        for (glm::length_t i = 0; i < F::length(); ++i) CheckLimits(value[i], limits, ctx);
    }
}
