#pragma once

#include "platform/physics/Collider.h"

// A box aligned with its object, `size` wide, around `center` (both in the object's frame).
class BoxCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 s);

    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;
    static void Reflect(Reflector<BoxCollider>& r);

protected:
    glm::vec3 ShapeCenter() const override { return center; }
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;

private:
    glm::vec3 center{0};
    glm::vec3 size{1};
};
