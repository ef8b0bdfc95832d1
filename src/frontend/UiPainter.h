#pragma once

#include "frontend/GpuTextures.h"
#include "frontend/ShaderProgram.h"
#include "frontend/UiPacket.h"
#include "frontend/VertexBuffers.h"

// Draws the widgets' triangles of a UiPacket over the picture on the render thread, as ImGui's
// own OpenGL 3 backend would: alpha blended, clipped by each command's rectangle, textured by
// the sources the packet brings.
class UiPainter {
public:
    UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Draw(const UiPacket& ui, glm::ivec2 drawableSize);

private:
    ShaderProgram program;
    VertexBuffers buffers;
    GpuTextures textures;
};
