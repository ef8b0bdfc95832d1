/*
 * Renders depth alone into a texture set up for shadow comparison. Begin makes or resizes the
 * storage, takes the volume's matrix and leaves the framebuffer bound and cleared for the caller's
 * draws. End must follow those draws, or later ones land in the map.
 */
#include "frontend/ShadowMap.h"

#include <GL/gl.h>
#include <GL/glext.h>

ShadowMap::~ShadowMap() {
    if (texture) glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
}

void ShadowMap::Begin(const ShadowVolume& volume) {
    const int wanted = volume.size;
    if (wanted != size) {
        if (!framebuffer) glGenFramebuffers(1, &framebuffer);
        if (!texture) glGenTextures(1, &texture);
        size = wanted;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A shadow sampler then gets the result of reference <= stored depth instead of the depth
        // itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // There is no colour attachment, so colour drawing and reading are turned off for this
        // framebuffer.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    lightViewProjection = volume.LightViewProjection();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The viewport keeps the map's size; the next pass sets its own.
void ShadowMap::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
