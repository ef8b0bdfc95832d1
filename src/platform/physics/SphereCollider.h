#pragma once

#include "platform/physics/Collider.h"

// A sphere of `radius` around `center`; the radius grows with the largest axis of the object's
// scale.
class SphereCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);

    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;
    static void Reflect(Reflector<SphereCollider>& r);

protected:
    glm::vec3 ShapeCenter() const override { return center; }
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;

private:
    glm::vec3 center{0};
    float radius = 0.5f;
};
