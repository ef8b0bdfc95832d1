/*
 * Draws glowing quads that face the camera and add their light to the picture. The constructor
 * records the layout of a Vertex once, and each Draw uploads that frame's corners and indices
 * afresh. The vertex shader then spreads the corners out from the particle's centre along the
 * camera's right and up axes, and the fragment shader rounds the quad off.
 */
#include "frontend/ParticlePainter.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 center;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 color;
layout(location = 3) in float size;
uniform mat4 viewProjection;
uniform vec3 right;
uniform vec3 up;
out vec2 at;
out vec4 tint;
void main() {
    at = corner;
    tint = color;
    vec3 p = center + (right * corner.x + up * corner.y) * size * 0.5;
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

// The glow falls to nothing at distance 1 from the centre, so the quad's corners beyond it add
// black, which changes nothing. Halfway out, smoothstep gives 0.5 and the squared glow a quarter
// of the brightness. Alpha is multiplied in here because the blending in Draw does not look at it.
const char* kFragment = R"(#version 330 core
in vec2 at;
in vec4 tint;
out vec4 fragment;
void main() {
    float glow = 1.0 - smoothstep(0.0, 1.0, length(at));
    fragment = vec4(tint.rgb * glow * glow * tint.a, 1.0);
}
)";

}  // namespace

// OpenGL takes each attribute's offset into the bound buffer as a pointer.
ParticlePainter::ParticlePainter() : program(kVertex, kFragment) {
    // These calls record into whichever vertex array and array buffer are bound now, so
    // constructing `buffers` has to leave its own bound.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(Vertex, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(Vertex, size)));
    glBindVertexArray(0);
}

void ParticlePainter::Draw(const std::vector<Vertex>& vertices,
                           const std::vector<uint32_t>& indices, const glm::mat4& viewProjection,
                           glm::vec3 right, glm::vec3 up) {
    if (indices.empty() || !program.Valid()) return;
    buffers.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("right"), 1, glm::value_ptr(right));
    glUniform3fv(program.Uniform("up"), 1, glm::value_ptr(up));
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in any order, so the particles need no sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    // With depth writes on, a near particle would hide those behind it that are drawn later.
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    // Depth clears obey this mask too, so it has to be on again for later passes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
