#include "frontend/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "frontend/SceneGeometry.h"
#include "frontend/ViewCamera.h"

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 color;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 surfaceColor;
void main() {
    worldPosition = position;
    surfaceColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Face normals from the screen-space derivatives of the position give flat shading without
// per-face vertices, and turning them toward the eye makes the winding of the triangles moot.
const char* kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
in vec3 surfaceColor;
uniform vec3 eye;
uniform vec3 toSun;
uniform vec3 sky;
uniform float fogDensity;
out vec4 fragment;
void main() {
    vec3 n = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
    vec3 toEye = eye - worldPosition;
    if (dot(n, toEye) < 0.0) n = -n;
    float light = 0.35 + 0.65 * max(dot(n, toSun), 0.0);
    float fog = 1.0 - exp(-fogDensity * length(toEye));
    fragment = vec4(mix(surfaceColor * light, sky, clamp(fog, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

SceneRenderer::SceneRenderer() : program(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    using Vertex = SceneGeometry::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void SceneRenderer::Draw(const SceneGeometry& geometry, const ViewCamera& camera,
                         glm::ivec2 drawableSize) {
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!program.Valid() || geometry.indices.empty() || drawableSize.x <= 0 || drawableSize.y <= 0)
        return;

    const float aspect = static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y);
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    const glm::vec3 toSun = glm::normalize(glm::vec3(0.35f, 0.9f, 0.25f));

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("eye"), 1, glm::value_ptr(camera.position));
    glUniform3fv(program.Uniform("toSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(program.Uniform("sky"), 1, glm::value_ptr(kSkyColor));
    // Thick enough to hide the far clipping plane, thin enough to leave the near scene clear.
    glUniform1f(program.Uniform("fogDensity"), 3.0f / glm::max(camera.farClip, 1.0f));

    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(SceneGeometry::Vertex)),
                 geometry.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(geometry.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}
