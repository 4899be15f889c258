#pragma once

#include <cstdint>

#include "engine/render/Gl.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// A 2D texture on the GPU: an image uploaded once (sprites, atlases), a blank one filled later in
// pieces (glyph atlases), or a render target of a framebuffer (colour or depth). Rows are stored the
// way GL expects them, bottom row first, so a PixelBuffer (top row first) is flipped on upload and a
// quad's v = 1 is the image's top. Bad sizes and images are logged and give an invalid texture;
// binding an invalid texture unbinds the unit. Needs the GL context current. Move-only.
class Texture {
public:
    enum class Format { Rgba8, Rgb8, R8, Depth24 };
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    struct Options {
        Filter filter = Filter::Linear;
        Wrap wrap = Wrap::Clamp;
        bool mipmaps = false;  // only for colour formats; the minifying filter then blends levels
    };

    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // An RGB or RGBA image as Rgb8 or Rgba8.
    static Texture FromPixels(const PixelBuffer& image, Options options);
    static Texture FromPixels(const PixelBuffer& image) { return FromPixels(image, Options()); }
    // Uninitialised contents of the given size (1..16384 a side).
    static Texture Blank(int width, int height, Format format, Options options);
    static Texture Blank(int width, int height, Format format) {
        return Blank(width, height, format, Options());
    }

    // Replaces a rectangle (x, y from the bottom-left, in texels) with tightly packed rows of the
    // texture's format, bottom row first. Refused (logged) when it does not fit or the texture is a
    // depth texture.
    bool Update(int x, int y, int width, int height, const std::uint8_t* pixels);
    // Depth textures: compare against a reference, for sampler2DShadow lookups with hardware PCF.
    void SetDepthCompare(bool on);

    void Bind(int unit) const;

    bool IsValid() const { return _id != 0; }
    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Format GetFormat() const { return _format; }

private:
    void Release();
    static Texture Create(int width, int height, Format format, Options options, const void* pixels);

    GLuint _id = 0;
    int _width = 0;
    int _height = 0;
    Format _format = Format::Rgba8;
    bool _mipmaps = false;
};

}  // namespace engine
