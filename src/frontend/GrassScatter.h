#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class TerrainCollider;
class HeightMap;

// Where tufts of grass grow around the eye, worked out on the game's thread: scattered on a
// jittered grid in world space (so a tuft stays where it grew as the eye moves) where the ground
// is grass, not sand, path, rock or sea. The scatter is made again only after the eye has moved a
// few metres; each scatter is a new, unchanging list the render thread draws instanced.
class GrassScatter {
public:
    static constexpr int kVariants = 4;
    // x, y, z of each tuft and its scale, one list per tuft mesh.
    using Tufts = std::array<std::vector<glm::vec4>, kVariants>;

    // The tufts for this eye, the last scatter's while it still serves.
    std::shared_ptr<const Tufts> Update(const TerrainCollider& terrain, const HeightMap* paths,
                                        const glm::mat4& toWorld, glm::vec3 eye, float density,
                                        float radius, float shoreHeight);
    void Clear();

private:
    std::shared_ptr<const Tufts> tufts;
    glm::vec3 scatteredAt{1e9f};
    float scatteredDensity = -1.0f;
    float scatteredRadius = -1.0f;
    const TerrainCollider* scatteredOn = nullptr;
};
