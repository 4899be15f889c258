/*
 * Creates, updates and binds 2D textures, each owned by one Texture object. FromPixels flips an
 * image and Blank passes no pixels, but both check the size and then meet in Create, which makes
 * the GL object, uploads level 0 and sets filters and wrapping. Create, Update and SetDepthCompare
 * work on the active texture unit and leave nothing bound there, so textures should be bound for
 * drawing after such calls.
 */
#include "engine/render/Texture.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bounds both sides before any size is handed to GL.
constexpr int kMaxSide = 16384;

// The arguments glTexImage2D needs for one Texture::Format. GL ES accepts only certain
// combinations of internal format, format and type, so they are kept together as a row.
struct GlFormat {
    GLint internal;
    GLenum format;
    GLenum type;
    int bytesPerTexel;
};

GlFormat ToGl(Texture::Format format) {
    switch (format) {
        case Texture::Format::Rgb8:
            return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3};
        case Texture::Format::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
        // Depth24 pairs with GL_UNSIGNED_INT; ES 3.0 does not take byte data for depth.
        case Texture::Format::Depth24:
            return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        case Texture::Format::Rgba8:
        default:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    }
}

}  // namespace

Texture::~Texture() { Release(); }

// The id and size are zeroed in the source, so its destructor deletes nothing and it reports
// itself as invalid.
Texture::Texture(Texture&& other) noexcept
    : _id(std::exchange(other._id, 0)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)),
      _format(other._format),
      _mipmaps(other._mipmaps) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        _id = std::exchange(other._id, 0);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _format = other._format;
        _mipmaps = other._mipmaps;
    }
    return *this;
}

// Safe to repeat, since the id is zeroed after deletion. Move assignment relies on this to drop
// the old texture before taking the new one.
void Texture::Release() {
    if (_id != 0) glDeleteTextures(1, &_id);
    _id = 0;
    _width = 0;
    _height = 0;
}

Texture Texture::FromPixels(const PixelBuffer& image, Options options) {
    if (!image.IsValid() || image.width > kMaxSide || image.height > kMaxSide) {
        Log::Error("[Texture] Cannot upload an image of " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " with " + std::to_string(image.channels) +
                   " channels and " + std::to_string(image.pixels.size()) + " bytes");
        return {};
    }
    // GL counts rows from the bottom.
    const std::size_t row = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    // A separate buffer is filled so that the caller's image stays untouched.
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y) {
        const auto source =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        // Image row y lands in row height - 1 - y. For a 2x3 RGB image a row is 6 bytes, so row 0
        // goes to offset 12 and row 2 to offset 0.
        std::copy(source, source + static_cast<std::ptrdiff_t>(row),
                  flipped.begin() +
                      static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)));
    }
    return Create(image.width, image.height, image.channels == 3 ? Format::Rgb8 : Format::Rgba8, options,
                  flipped.data());
}

Texture Texture::Blank(int width, int height, Format format, Options options) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("[Texture] Cannot make a texture of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return {};
    }
    return Create(width, height, format, options, nullptr);
}

// Expects a size its callers have already checked. Null pixels reserve storage without filling it;
// otherwise the rows must be tightly packed, bottom row first.
Texture Texture::Create(int width, int height, Format format, Options options, const void* pixels) {
    const GlFormat gl = ToGl(format);
    // Owns the GL object from glGenTextures on, so the error return near the end deletes it
    // through the destructor.
    Texture texture;
    glGenTextures(1, &texture._id);
    if (texture._id == 0) {
        Log::Error("[Texture] No texture object could be created");
        return {};
    }
    texture._width = width;
    texture._height = height;
    texture._format = format;
    // Mipmaps asked for on a depth texture are silently left out, which also keeps the minifying
    // filter below from expecting levels that do not exist.
    texture._mipmaps = options.mipmaps && format != Format::Depth24;

    // Clears errors left by earlier calls, so the check at the end reports only what happened
    // here.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, texture._id);
    // By default GL expects each row to start on a multiple of 4 bytes. A 3-pixel RGB row is 9
    // bytes, so GL would look for the next one at byte 12 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0, gl.format, gl.type, pixels);
    const GLint magnify = options.filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the filter must not be a mipmap one. GL's default is, and a texture with
    // only level 0 would then be incomplete and not sample properly.
    GLint minify = magnify;
    if (texture._mipmaps) {
        minify = options.filter == Filter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        // Has to follow the upload, because the smaller levels are computed from level 0.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = options.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("[Texture] GL error " + std::to_string(error) + " making a texture of " +
                   std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    return texture;
}

bool Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // The rectangle may touch the far edges: in a 64-wide texture, x = 48 with width 16 fits and x
    // = 49 does not.
    if (_id == 0 || _format == Format::Depth24 || pixels == nullptr || x < 0 || y < 0 || width <= 0 ||
        height <= 0 || x + width > _width || y + height > _height) {
        Log::Error("[Texture] Cannot update " + std::to_string(width) + "x" + std::to_string(height) +
                   " at (" + std::to_string(x) + ", " + std::to_string(y) + ") of a texture of " +
                   std::to_string(_width) + "x" + std::to_string(_height));
        return false;
    }
    const GlFormat gl = ToGl(_format);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl.format, gl.type, pixels);
    // The smaller levels still hold the old contents, so they are computed again after each
    // update. Many small updates of a mipmapped texture each pay for that.
    if (_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void Texture::SetDepthCompare(bool on) {
    if (_id == 0 || _format != Format::Depth24) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, on ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    // With comparison on, a lookup passes when the reference is at most the stored depth: 0.4
    // against a stored 0.5 gives 1. With GL_NONE this setting has no effect.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Leaves `unit` as the active one, so later calls that bind without choosing a unit act on it.
// Units count from 0.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace engine
