#pragma once

// A vertex array with its vertex and index buffers, made together and released together. Made,
// it is left bound with both buffers, ready for the attribute layout; the owner unbinds it.
class VertexBuffers {
public:
    VertexBuffers();
    ~VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;

    // Binds the array and both buffers.
    void Bind() const;
    unsigned Array() const { return vertexArray; }

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};
