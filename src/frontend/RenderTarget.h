#pragma once

#include <glm/vec2.hpp>

// An offscreen picture with depth, for antialiasing and post-processing: drawn into with
// `samples` per pixel (0 for one), then resolved into a plain texture the post pass reads.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the target for drawing, (re)making it when the size or the samples changed.
    void Begin(glm::ivec2 size, int samples);
    // Resolves what was drawn into Texture() and binds the window's framebuffer again.
    void Resolve();
    unsigned Texture() const { return colorTexture; }

private:
    void Release();

    glm::ivec2 size{0};
    int samples = -1;
    unsigned drawFramebuffer = 0;  // multisampled, when samples > 0
    unsigned colorBuffer = 0;
    unsigned depthBuffer = 0;
    unsigned resolveFramebuffer = 0;
    unsigned colorTexture = 0;
    unsigned resolveDepth = 0;
};
