/*
 * Packs a MeshData into one interleaved vertex buffer and draws it by index, alone or once per
 * instance. The constructor records the mesh's attribute layout in the vertex array, so later
 * uploads only refill buffers and draws only bind that array. Counts kept from the last upload let
 * a draw with nothing to show return before it touches OpenGL.
 */
#include "frontend/GpuMesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/geometric.hpp>

#include "platform/graphics/MeshData.h"

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    float part;
};

}  // namespace

// glVertexAttribPointer captures the vertex buffer bound at that moment, so this relies on
// `buffers`, constructed before the body runs, having left its array and buffer bound.
GpuMesh::GpuMesh() {
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        // OpenGL takes the offset into the bound buffer as a pointer.
        glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                                  i * sizeof(glm::vec3)));
    }
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              3 * sizeof(glm::vec3)));
    // Without instances, location 3 reads its constant: no offset, scale 1.
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

// Positions set the vertex count; where another list is shorter, the normal falls back to straight
// up, the colour to white and the part to 0.
void GpuMesh::Upload(const MeshData& mesh, bool dynamic) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i],
                       i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0),
                       i < mesh.colors.size() ? mesh.colors[i] : glm::vec3(1),
                       i < mesh.parts.size() ? static_cast<float>(mesh.parts[i]) : 0.0f};
    buffers.Bind();
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), usage);
    // The index buffer binding is part of the vertex array's state: unbinding the array keeps a
    // later index buffer bind from replacing this mesh's.
    glBindVertexArray(0);
    indexCount = static_cast<int>(mesh.indices.size());
    pivots = mesh.parts.empty() ? std::vector<glm::vec3>() : mesh.pivots;
    glm::vec3 low, high;
    mesh.Bounds(low, high);
    center = (low + high) * 0.5f;
    // Half the box's diagonal, so the sphere round `center` reaches its corners: a 2 × 2 × 1 box
    // has diagonal 3 and radius 1.5.
    radius = glm::length(high - low) * 0.5f;
}

void GpuMesh::SetInstances(const std::vector<glm::vec4>& instances) {
    glBindVertexArray(buffers.Array());
    // Set up once: the vertex array remembers this buffer by name, and later glBufferData calls
    // replace its storage under the same name. The divisor of 1 advances location 3 per instance,
    // not per vertex.
    if (!instanceBuffer) {
        glGenBuffers(1, &instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
        glVertexAttribDivisor(3, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::vec4)),
                 instances.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    instanceCount = static_cast<int>(instances.size());
}

void GpuMesh::Draw() const {
    if (!indexCount) return;
    glBindVertexArray(buffers.Array());
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstanced() const {
    if (!indexCount || !instanceCount) return;
    glBindVertexArray(buffers.Array());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
}
