#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

namespace COLLOQUY {

// Reads the fields of one JSON object of a dialogue asset strictly: a field of the wrong type,
// a missing required field and (at Finish) a key that names no field are errors. Each field is
// read on its own, so one pass records every problem of the object in the context.
class JsonFields {
public:
    // Fails at once when `object` is not a JSON object. `what` names the record in messages.
    JsonFields(const nlohmann::json& object, LoadContext& ctx, std::string what);

    // A field left out keeps the value it was constructed with.
    template <class F>
    void Optional(std::string_view key, F& out) {
        With(key, false, [&](const nlohmann::json& j) { FieldCodec<F>::Read(j, out, ctx); });
    }
    template <class F>
    void Required(std::string_view key, F& out) {
        With(key, true, [&](const nlohmann::json& j) { FieldCodec<F>::Read(j, out, ctx); });
    }
    // A field read by `read(json)` instead of its type's codec.
    template <class Read>
    void With(std::string_view key, bool required, Read&& read) {
        known.emplace_back(key);
        const auto it = object.find(std::string(key));
        if (it == object.end()) {
            if (required)
                ctx.Guard([&] { ctx.Fail(what + " needs the field '" + std::string(key) + "'"); });
            return;
        }
        LoadContext::Scope scope(ctx, key);
        ctx.Guard([&] { read(*it); });
    }

    // The asset kind the file says it holds (its "type" field), or "" when it names none.
    std::string Type();
    // Fails unless the file says it holds `expected`.
    void RequireType(std::string_view expected);

    // Records every key of the object that no field above asked for.
    void Finish();

    LoadContext& Context() { return ctx; }
    const nlohmann::json& Object() const { return object; }

private:
    const nlohmann::json& object;
    LoadContext& ctx;
    std::string what;
    std::vector<std::string> known;
};

}  // namespace COLLOQUY
