/*
 * Ties the lifetime of a vertex array to its two buffers.
 */
#include "frontend/VertexBuffers.h"

#include <GL/gl.h>
#include <GL/glext.h>

VertexBuffers::VertexBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    Bind();
}

VertexBuffers::~VertexBuffers() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void VertexBuffers::Bind() const {
    // The array comes first because the index buffer binding is stored in it; the GL_ARRAY_BUFFER
    // binding is not.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}
