#pragma once

#include <glm/vec2.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/HeightMap.h"

// A heightfield. `samplesX` × `samplesZ` heights in metres, row by row along x
// (heights[z · samplesX + x]), spread evenly over `size` (metres along x and z) from the
// object's origin, which is the terrain's corner. With a `heightMap`, the samples come from
// the map, scaled into `heightRange` (lowest, highest metres), and replace `heights`.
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

    // Takes its samples from `map`, scaled into `range` (lowest, highest metres).
    void SetHeightMap(HeightMapRef map, glm::vec2 range);
    HeightMapRef HeightMapAsset() const { return heightMap; }

protected:
    void OnEnable() override;
    glm::vec3 ShapeCenter() const override;
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;
    bool IsTriangleShape() const override { return true; }

private:
    // Fills the samples from the height map when one is set and not yet read.
    bool ApplyHeightMap();

    int samplesX = 0;
    int samplesZ = 0;
    glm::vec2 size{1, 1};
    std::vector<float> heights;
    HeightMapRef heightMap;
    glm::vec2 heightRange{0, 1};
    const HeightMap* appliedMap = nullptr;

    std::vector<float> shapeHeights;  // what the Bullet shape reads: scaled, without NaN
    float lowest = 0, highest = 0;    // over `heights`, before scale
};
