#pragma once

#include <map>
#include <memory>

#include "frontend/ShaderProgram.h"

// The variants of one pair of shaders, each a set of SceneShaders features compiled in, made
// the first time they are asked for and kept.
class ShaderVariants {
public:
    ShaderVariants(const char* vertexSource, const char* fragmentSource);

    const ShaderProgram& For(unsigned features);

private:
    const char* vertexSource;
    const char* fragmentSource;
    std::map<unsigned, std::unique_ptr<ShaderProgram>> programs;
};
