/*
 * Declares a capsule collider whose axis can be chosen; its fields are in the object's frame, and
 * the scale is applied when the shape is built.
 */
#pragma once

#include "platform/physics/Collider.h"

// The values 0, 1 and 2 double as vector component indices in CapsuleCollider.cpp, so the order
// must stay.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
    // Must list the names in the order of the enumerators.
    static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
};

// A capsule along one axis of its object: `height` from end to end (caps included), `radius`
// thick, around `center`.
class CapsuleCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection d);

    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;
    static void Reflect(Reflector<CapsuleCollider>& r);

protected:
    // The built capsule is centred on its own origin, so its offset is reported here.
    glm::vec3 ShapeCenter() const override { return center; }
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;

private:
    glm::vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;
};
