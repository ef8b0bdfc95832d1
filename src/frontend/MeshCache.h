#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "frontend/GpuMesh.h"

class Renderer;

// The GPU meshes of renderers' primitives, props, figures and models, made once for each
// distinct kind, size, seed and colour (a wood of a hundred trees of ten seeds uploads ten).
class MeshCache {
public:
    // Null for meshes made elsewhere (colliders, terrain) or a model that does not load.
    const GpuMesh* For(const Renderer& renderer);

private:
    using Key = std::tuple<int, float, float, float, int, float, float, float, std::string>;
    std::map<Key, std::unique_ptr<GpuMesh>> meshes;
};
