#pragma once

#include <array>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

template <class T>
class Reflector;

enum class LightType { Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 2> names{"Point", "Spot"};
};

// A light carried or placed in the scene (the hand-held oil lamp shines all round, the
// flashlight along its object's forward axis). It lights what is within `range` metres, fading
// to nothing at the edge; the sun lights everything else.
class Light : public Component {
public:
    LightType kind = LightType::Point;  // "type" names the component in scene files
    Color color{1.0f, 0.85f, 0.6f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // the cone's full angle, degrees

    static void Reflect(Reflector<Light>& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
