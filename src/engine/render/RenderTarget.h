#pragma once

#include "engine/render/Gl.h"
#include "engine/render/Texture.h"

namespace engine {

// An off-screen framebuffer to draw into: a colour texture (sampled by later passes) with an
// optional depth buffer, or, with samples > 1, multisampled colour and depth buffers that Resolve
// copies into the colour texture. A depth-only target (for shadow maps) has a depth texture instead.
// Creation failures are logged and leave the target invalid. Move-only; needs the GL context.
class RenderTarget {
public:
    enum class Kind { Colour, ColourWithDepth, DepthOnly };

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // samples above what the driver offers are lowered to its maximum.
    static RenderTarget Create(int width, int height, Kind kind, int samples = 1);

    bool IsValid() const { return _framebuffer != 0; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    // The colour texture (after Resolve, when multisampled), or the depth texture of a depth target.
    const Texture& GetTexture() const { return _texture; }
    Texture& GetTexture() { return _texture; }

    // Binds it for drawing and sets the viewport to its size.
    void Bind() const;
    // Multisampled targets: copies the samples down into the colour texture. Others: nothing.
    void Resolve() const;

private:
    void Release();

    GLuint _framebuffer = 0;
    GLuint _resolveFramebuffer = 0;
    GLuint _colourBuffer = 0;
    GLuint _depthBuffer = 0;
    Texture _texture;
    int _width = 0;
    int _height = 0;
    int _samples = 1;
};

}  // namespace engine
