/*
 * Keeps an offscreen framebuffer and rebuilds it only when the size or sample count changes. With
 * samples, drawing goes into multisampled renderbuffers and Resolve copies the colour into the
 * texture; without, it goes straight into the texture and Resolve only binds the window again. A
 * frame calls Begin, draws, then calls Resolve before reading the texture.
 */
#include "frontend/RenderTarget.h"

#include <GL/gl.h>
#include <GL/glext.h>

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (drawFramebuffer) glDeleteFramebuffers(1, &drawFramebuffer);
    if (resolveFramebuffer) glDeleteFramebuffers(1, &resolveFramebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    if (resolveDepth) glDeleteRenderbuffers(1, &resolveDepth);
    if (colorTexture) glDeleteTextures(1, &colorTexture);
    // Zeroed because a rebuild makes only the objects its sample count needs; an old name left
    // here would be deleted a second time.
    drawFramebuffer = resolveFramebuffer = colorBuffer = depthBuffer = resolveDepth = colorTexture =
        0;
}

void RenderTarget::Begin(glm::ivec2 wanted, int wantedSamples) {
    // `samples` starts at -1, so the first call with a count of 0 or more builds the target.
    if (wanted != size || wantedSamples != samples) {
        Release();
        size = wanted;
        samples = wantedSamples;
        glGenTextures(1, &colorTexture);
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has a single level, while OpenGL's default minifying filter expects mipmaps
        // and would treat it as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
        if (samples > 0) {
            glGenFramebuffers(1, &drawFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      colorBuffer);
            // Depth takes the same sample count as colour, or the framebuffer would not be
            // complete.
            glGenRenderbuffers(1, &depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                             size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      depthBuffer);
        } else {
            // Only without multisampling is the resolve framebuffer drawn into, so only then does
            // it need depth.
            glGenRenderbuffers(1, &resolveDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      resolveDepth);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? drawFramebuffer : resolveFramebuffer);
    // Resolve does not put the earlier viewport back, so whoever draws to the window next sets its
    // own.
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::Resolve() {
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        // A multisampled blit needs both rectangles to be the same size. Only colour is copied;
        // the depth stays behind.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
