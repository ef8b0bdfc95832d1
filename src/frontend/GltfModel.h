#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/graphics/MeshData.h"

// Meshes made in modelling tools: a glTF 2.0 file (.gltf with its buffers, or .glb) under
// assets/, every primitive of every mesh of its default scene in the scene's node frames,
// coloured by each material's base colour (`color` replaces it when its red is not negative)
// and scaled by `scale`. A file that does not load is logged, naming the file, and gives an
// empty mesh.
class GltfModel {
public:
    static MeshData Load(const std::string& assetPath, glm::vec3 scale, glm::vec3 color);
};
