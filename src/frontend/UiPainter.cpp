/*
 * Replays ImGui's draw lists through one small shader program. The constructor records the vertex
 * layout once in the vertex array; each Draw syncs the textures, sets the blending and clipping
 * state, then uploads one list at a time and issues its commands in order. That order decides what
 * covers what, since there is no depth test. Making and drawing both need the OpenGL context
 * current.
 */
#include "frontend/UiPainter.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

namespace {

const char* kVertex = R"(#version 330 core
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    fragmentUv = uv;
    fragmentColor = color;
    gl_Position = projection * vec4(position.xy, 0, 1);
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D picture;
in vec2 fragmentUv;
in vec4 fragmentColor;
out vec4 fragment;
void main() {
    fragment = fragmentColor * texture(picture, fragmentUv.st);
}
)";

}  // namespace

// OpenGL takes each attribute's offset into the bound buffer as a pointer.
UiPainter::UiPainter() : program(kVertex, kFragment) {
    // The buffers member is built before this body and leaves its array and vertex buffer bound,
    // so the calls below record into them.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

void UiPainter::Draw(const UiPacket& ui, glm::ivec2 size) {
    // Runs before the early return, so the texture set follows the packet even in a frame that
    // draws nothing.
    textures.Sync(ui.textures);
    if (ui.lists.empty() || size.x <= 0 || size.y <= 0 || !program.Valid()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Picture pixels (origin top-left, y down) to clip space.
    const float l = 0.0f, r = ui.size.x, t = 0.0f, b = ui.size.y;
    // Each inner row is a matrix column, as OpenGL expects without transposing. For 800 by 600,
    // (0, 0) maps to (-1, 1) and (800, 600) to (1, -1).
    const float projection[4][4] = {
        {2.0f / (r - l), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (t - b), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f},
    };
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("picture"), 0);
    glUniformMatrix4fv(program.Uniform("projection"), 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    // Only the clip rectangles need this scale, because the viewport stretches the vertices by
    // itself. A layout 800 wide on a drawable 1600 wide gives 2.
    const float scaleX = ui.size.x > 0.0f ? static_cast<float>(size.x) / ui.size.x : 1.0f;
    const float scaleY = ui.size.y > 0.0f ? static_cast<float>(size.y) / ui.size.y : 1.0f;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    buffers.Bind();
    for (const UiPacket::List& list : ui.lists) {
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ImDrawVert)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(ImDrawIdx)),
                     list.indices.data(), GL_STREAM_DRAW);
        for (const UiPacket::Command& command : list.commands) {
            const float x0 = command.clip.x * scaleX, y0 = command.clip.y * scaleY;
            const float x1 = command.clip.z * scaleX, y1 = command.clip.w * scaleY;
            // Also keeps negative sizes from glScissor, which rejects them.
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissor rectangles count from the bottom left: at height 600, a clip from y 100 to
            // 150 starts at 450 and is 50 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(size.y) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, textures.Get(command.texture));
            // The index offset counts indices and is turned into bytes, so 300 two-byte indices
            // become 600. The vertex offset is added to each index, letting 16-bit indices reach
            // past the first 65536 vertices.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(command.count), indexType,
                reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                    static_cast<std::uintptr_t>(command.indexOffset) * sizeof(ImDrawIdx)),
                static_cast<GLint>(command.vertexOffset));
        }
    }
    // Depth testing and face culling stay off, so a later pass that needs them enables them
    // itself.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
