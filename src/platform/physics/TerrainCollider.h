#pragma once

#include <glm/vec2.hpp>

#include "platform/physics/Collider.h"

// A heightfield. `samplesX` × `samplesZ` heights in metres, row by row along x
// (heights[z · samplesX + x]), spread evenly over `size` (metres along x and z) from the
// object's origin, which is the terrain's corner.
class TerrainCollider : public Collider {
public:
    TerrainCollider();
    ~TerrainCollider() override;

    void SetHeights(int countX, int countZ, std::vector<float> values);
    void SetSize(glm::vec2 extent);
    glm::vec2 Size() const { return size; }
    int SamplesX() const { return samplesX; }
    int SamplesZ() const { return samplesZ; }
    const std::vector<float>& Heights() const { return heights; }

    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;
    static void Reflect(Reflector<TerrainCollider>& r);

protected:
    glm::vec3 ShapeCenter() const override;
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;
    bool IsTriangleShape() const override { return true; }

private:
    int samplesX = 0;
    int samplesZ = 0;
    glm::vec2 size{1, 1};
    std::vector<float> heights;

    std::vector<float> shapeHeights;  // what the Bullet shape reads: scaled, without NaN
    float lowest = 0, highest = 0;    // over `heights`, before scale
};
