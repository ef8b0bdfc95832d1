#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/GpuMesh.h"

class TerrainCollider;
class HeightMap;

// Tufts of grass around the eye, drawn instanced: scattered on a jittered grid in world space
// (so a tuft stays where it grew as the eye moves) where the ground is grass, not sand, path,
// rock or sea. The scatter is made again only after the eye has moved a few metres.
class GrassField {
public:
    GrassField();

    void Update(const TerrainCollider& terrain, const HeightMap* paths, const glm::mat4& toWorld,
                glm::vec3 eye, float density, float radius, float shoreHeight);
    // Keeps for drawing only the tufts inside the view (planes as (normal, distance), facing
    // in): the rest would cost the vertex stage, which a software rasteriser runs on one thread,
    // only to be clipped away.
    void Cull(const std::vector<glm::vec4>& planes);
    void Draw() const;
    void Clear();
    size_t TuftCount() const;   // scattered round the eye
    size_t DrawnCount() const;  // of those, inside the view at the last Cull

private:
    static constexpr int kVariants = 4;
    std::array<GpuMesh, kVariants> tufts;
    std::array<std::vector<glm::vec4>, kVariants> instances;
    std::array<std::vector<glm::vec4>, kVariants> drawn;
    std::vector<glm::vec4> culledWith;  // the planes of the last Cull
    bool scatteredSinceCull = true;
    glm::vec3 scatteredAt{1e9f};
    float scatteredDensity = -1.0f;
    float scatteredRadius = -1.0f;
    const TerrainCollider* scatteredOn = nullptr;
};
