#pragma once

#include <string>

// A linked OpenGL program from vertex and fragment source. A compile or link failure is
// logged with the driver's message and leaves the program empty (Valid() false), so a broken
// driver costs the picture, not the game.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program != 0; }
    unsigned Id() const { return program; }
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};
