/*
 * Builds an OpenGL program from vertex and fragment source and owns it until destruction. A failed
 * compile or link is logged and leaves program at 0, which Uniform and the destructor check for.
 * An OpenGL context must be current throughout.
 */
#include "frontend/ShaderProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "platform/core/Log.h"

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log; the one-element
    // minimum then still gives an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex shader failed, so one run logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("shader program does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program is only marked here and lives until the program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

int ShaderProgram::Uniform(const char* name) const {
    // OpenGL also returns -1 for a uniform that is not active, and glUniform calls silently ignore
    // that location.
    return program ? glGetUniformLocation(program, name) : -1;
}
