#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine {

// Pictures of the screen: reading back the frame drawn so far and writing it as a PNG or JPEG file.
// Reading needs the GL context current on this thread; encoding and writing work on any PixelBuffer and
// need no GL at all.
class Screenshot {
public:
    // The width x height pixels at the bottom-left of the bound framebuffer, as RGB rows from the
    // top. Call it after drawing and before swapping, while the frame is still in the back buffer.
    // nullopt (logged) for a bad size or when GL reports an error.
    static std::optional<PixelBuffer> Capture(int width, int height);
    // Rows as GL hands them back (RGBA, bottom row first) turned into a PixelBuffer of `channels` (3 drops
    // the alpha, 4 keeps it) with the top row first.
    static PixelBuffer FromBottomUp(const std::uint8_t* rgba, int width, int height, int channels = 3);

    // The encoded file as bytes; empty (logged) when the image is not valid.
    static std::string EncodePng(const PixelBuffer& image);
    // Quality runs from 1 (smallest) to 100 (best) and is clamped into that range. JPEG has no
    // alpha: a fourth channel is dropped.
    static std::string EncodeJpeg(const PixelBuffer& image, int quality);

    // Replace the file at once or not at all (a temporary file renamed over it); false, logged, when
    // the image is not valid or the file cannot be written.
    static bool WritePng(const PixelBuffer& image, const std::filesystem::path& path);
    static bool WriteJpeg(const PixelBuffer& image, const std::filesystem::path& path, int quality);

    // Capture and WritePng in one go.
    static bool SavePng(const std::filesystem::path& path, int width, int height);
};

}  // namespace engine
