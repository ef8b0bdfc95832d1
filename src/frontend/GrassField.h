#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "frontend/GpuMesh.h"
#include "frontend/GrassScatter.h"

// Tufts of grass around the eye, drawn instanced where a GrassScatter put them; a new scatter
// is uploaded once, when it first comes.
class GrassField {
public:
    GrassField();

    void Show(const std::shared_ptr<const GrassScatter::Tufts>& scatter);
    void Draw() const;
    void Clear();
    size_t TuftCount() const;

private:
    static constexpr int kVariants = GrassScatter::kVariants;
    std::array<GpuMesh, kVariants> tufts;
    std::shared_ptr<const GrassScatter::Tufts> shown;
};
