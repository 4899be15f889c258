/*
 * Builds, moves, binds and frees the GL objects behind an off-screen target. Create assembles
 * everything in a local target and returns it only when the framebuffers are complete; on failure
 * it returns an empty one and the local's destructor frees what was made. With several samples,
 * drawing goes to renderbuffers and the texture hangs on a second framebuffer, so callers must
 * Bind, draw, then Resolve before sampling the texture.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

// Takes over the GL names and leaves zeros behind, so the source's destructor deletes nothing.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : _framebuffer(std::exchange(other._framebuffer, 0)),
      _resolveFramebuffer(std::exchange(other._resolveFramebuffer, 0)),
      _colourBuffer(std::exchange(other._colourBuffer, 0)),
      _depthBuffer(std::exchange(other._depthBuffer, 0)),
      _texture(std::move(other._texture)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)),
      _samples(std::exchange(other._samples, 1)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // The old objects go first, since overwriting their names would leak them; the
        // self-assignment test above keeps this from destroying the very target being moved.
        Release();
        _framebuffer = std::exchange(other._framebuffer, 0);
        _resolveFramebuffer = std::exchange(other._resolveFramebuffer, 0);
        _colourBuffer = std::exchange(other._colourBuffer, 0);
        _depthBuffer = std::exchange(other._depthBuffer, 0);
        _texture = std::move(other._texture);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _samples = std::exchange(other._samples, 1);
    }
    return *this;
}

void RenderTarget::Release() {
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    if (_resolveFramebuffer != 0) glDeleteFramebuffers(1, &_resolveFramebuffer);
    if (_colourBuffer != 0) glDeleteRenderbuffers(1, &_colourBuffer);
    if (_depthBuffer != 0) glDeleteRenderbuffers(1, &_depthBuffer);
    // Zeroed names make a second Release harmless and turn IsValid false.
    _framebuffer = _resolveFramebuffer = _colourBuffer = _depthBuffer = 0;
    _texture = Texture();
}

RenderTarget RenderTarget::Create(int width, int height, Kind kind, int samples) {
    RenderTarget target;
    if (width <= 0 || height <= 0) {
        Log::Error("[RenderTarget] Cannot make a target of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return target;
    }
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The inner max keeps the upper bound at 1 or more, as clamp needs. With a driver maximum of
    // 4, a request for 8 gives 4 and a request for 0 gives 1.
    samples = kind == Kind::DepthOnly ? 1 : std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    target._width = width;
    target._height = height;
    target._samples = samples;

    Texture::Options options;
    options.filter = kind == Kind::DepthOnly ? Texture::Filter::Linear : Texture::Filter::Linear;
    target._texture = Texture::Blank(
        width, height, kind == Kind::DepthOnly ? Texture::Format::Depth24 : Texture::Format::Rgba8, options);
    if (!target._texture.IsValid()) return RenderTarget();

    glGenFramebuffers(1, &target._framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target._framebuffer);
    if (kind == Kind::DepthOnly) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target._texture.Id(), 0);
        // There is no colour attachment here, so drawing and reading colour are both switched off
        // for this framebuffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else if (samples > 1) {
        // The texture is single-sampled and cannot back this framebuffer; it is attached to the
        // resolve framebuffer further down.
        glGenRenderbuffers(1, &target._colourBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target._colourBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target._colourBuffer);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target._texture.Id(), 0);
    }
    if (kind == Kind::ColourWithDepth) {
        glGenRenderbuffers(1, &target._depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target._depthBuffer);
        // Depth needs the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target._depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // The check looks at the bound framebuffer, so this status must be read before the resolve
    // framebuffer is bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 1) {
        glGenFramebuffers(1, &target._resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target._resolveFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target._texture.Id(), 0);
    }
    // If the first check failed, the drawing framebuffer is still bound and is merely checked
    // again; the error branch is taken either way.
    const GLenum resolveStatus =
        samples > 1 ? glCheckFramebufferStatus(GL_FRAMEBUFFER) : GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[RenderTarget] The framebuffer of " + std::to_string(width) + "x" +
                   std::to_string(height) + " with " + std::to_string(samples) +
                   " samples is incomplete (status " + std::to_string(status) + ")");
        return RenderTarget();
    }
    return target;
}

// Check IsValid first: an empty target holds name 0, which is the window's framebuffer.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

void RenderTarget::Resolve() const {
    // Zero for single-sampled, depth-only and empty targets, whose texture needs no copy.
    if (_resolveFramebuffer == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // Source and destination rectangles are equal because a multisample resolve cannot scale. Only
    // colour is copied; the multisampled depth stays behind.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
