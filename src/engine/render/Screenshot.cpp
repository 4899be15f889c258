/*
 * Reads rendered frames back from GL and turns images into PNG or JPEG bytes and files. A saved
 * frame goes through Capture, which reads RGBA and has FromBottomUp flip it and drop the alpha,
 * then through an encoder into a string, and last through WriteBytes to disk. Failures pass along
 * that chain as nullopt or an empty string. Only Capture touches GL, so the other steps also serve
 * images that never were on screen.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Gl.h"

// The encoder is compiled here and nowhere else, with internal linkage so it cannot clash with
// another copy linked into the same program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Screens are never larger than this on a side; it also keeps width * height * 4 far from overflow.
constexpr int kMaxSide = 16384;

// Callback for stb, which may deliver the file in several chunks. Each is appended in order to the
// string passed as context, so that string has to outlive the encoding call.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Both encoders pass through here first, because stb gets only a raw pointer and the dimensions
// and cannot notice a pixel array too short for them.
bool CheckPixels(const PixelBuffer& image, const char* what) {
    if (image.IsValid() && image.width <= kMaxSide && image.height <= kMaxSide) return true;
    Log::Error(std::string("[Screenshot] Cannot encode ") + what + ": image of " +
               std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
               std::to_string(image.channels) + " channels and " + std::to_string(image.pixels.size()) +
               " bytes is not valid");
    return false;
}

// Empty bytes are how the encoders report failure. Stopping on them keeps an existing file from
// being replaced by an empty one.
bool WriteBytes(const std::string& bytes, const std::filesystem::path& path) {
    if (bytes.empty()) {
        Log::Error("[Screenshot] Nothing to write to " + path.string());
        return false;
    }
    return Files::WriteAtomic(path, bytes);
}

}  // namespace

std::optional<PixelBuffer> Screenshot::Capture(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("[Screenshot] Cannot capture a frame of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return std::nullopt;
    }
    while (glGetError() != GL_NO_ERROR) {
        // Errors left by earlier calls would otherwise be blamed on the read below.
    }
    // Widened to size_t before multiplying. Four bytes a pixel match the GL_RGBA read below, so a
    // 3x2 frame takes 24 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must be packed without padding whatever alignment was set before. With 8, a row of 3
    // RGBA pixels would take 16 bytes instead of 12 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("[Screenshot] Reading the frame failed with GL error " + std::to_string(error));
        return std::nullopt;
    }
    return FromBottomUp(rgba.data(), width, height, 3);
}

PixelBuffer Screenshot::FromBottomUp(const std::uint8_t* rgba, int width, int height, int channels) {
    PixelBuffer image;
    // A refused conversion returns the default PixelBuffer, not nullopt.
    if (rgba == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        Log::Error("[Screenshot] Cannot convert pixels of " + std::to_string(width) + "x" +
                   std::to_string(height) + " into " + std::to_string(channels) + " channels");
        return image;
    }
    image.width = width;
    image.height = height;
    image.channels = channels;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const auto c = static_cast<std::size_t>(channels);
    image.pixels.resize(w * h * c);
    for (std::size_t row = 0; row < h; ++row) {
        // The source is read from its last row upwards: with h = 3, target row 0 takes source row
        // 2. Source pixels are 4 bytes wide whatever `channels` is.
        const std::uint8_t* source = rgba + (h - 1 - row) * w * 4;
        std::uint8_t* target = image.pixels.data() + row * w * c;
        for (std::size_t x = 0; x < w; ++x) {
            // Copies the first c bytes of the pixel, so with 3 channels the alpha byte is skipped.
            std::copy_n(source + x * 4, c, target + x * c);
        }
    }
    return image;
}

std::string Screenshot::EncodePng(const PixelBuffer& image) {
    if (!CheckPixels(image, "PNG")) return {};
    std::string bytes;
    // Bytes from one row to the next, with no padding: 5 RGB pixels give 15.
    const int stride = image.width * image.channels;
    if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, image.channels,
                               image.pixels.data(), stride) == 0) {
        Log::Error("[Screenshot] PNG encoding failed");
        return {};
    }
    return bytes;
}

std::string Screenshot::EncodeJpeg(const PixelBuffer& image, int quality) {
    if (!CheckPixels(image, "JPEG")) return {};
    std::string bytes;
    // A quality of 0 becomes 1 and 250 becomes 100.
    const int clamped = std::clamp(quality, 1, 100);
    if (stbi_write_jpg_to_func(AppendBytes, &bytes, image.width, image.height, image.channels,
                               image.pixels.data(), clamped) == 0) {
        Log::Error("[Screenshot] JPEG encoding failed");
        return {};
    }
    return bytes;
}

bool Screenshot::WritePng(const PixelBuffer& image, const std::filesystem::path& path) {
    return WriteBytes(EncodePng(image), path);
}

bool Screenshot::WriteJpeg(const PixelBuffer& image, const std::filesystem::path& path, int quality) {
    return WriteBytes(EncodeJpeg(image, quality), path);
}

bool Screenshot::SavePng(const std::filesystem::path& path, int width, int height) {
    std::optional<PixelBuffer> frame = Capture(width, height);
    // The && stops after a failed capture, so nothing is written and a file already at the path
    // stays as it is.
    return frame && WritePng(*frame, path);
}

}  // namespace engine
