/*
 * Compiles a program for a feature mask on the first request and returns the cached one
 * afterwards.
 */
#include "frontend/ShaderVariants.h"

#include <string>

#include "frontend/SceneShaders.h"

// Only the pointers are kept, so both source strings must outlive this object.
ShaderVariants::ShaderVariants(const char* vertexSource, const char* fragmentSource)
    : vertexSource(vertexSource), fragmentSource(fragmentSource) {}

const ShaderProgram& ShaderVariants::For(unsigned features) {
    std::unique_ptr<ShaderProgram>& slot = programs[features];
    // A program that failed to build still fills its slot, so it is not compiled again.
    if (!slot) {
        const std::string vertex = SceneShaders::Variant(vertexSource, features);
        const std::string fragment = SceneShaders::Variant(fragmentSource, features);
        slot = std::make_unique<ShaderProgram>(vertex.c_str(), fragment.c_str());
    }
    return *slot;
}
