#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A block of 8-bit pixels in memory, rows from top to bottom, channels interleaved (3 = RGB,
// 4 = RGBA). What the screen is read back into and what image files are encoded from.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;

    // Positive size, 3 or 4 channels and exactly as many bytes as that takes.
    bool IsValid() const {
        return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                    static_cast<std::size_t>(channels);
    }
};

}  // namespace engine
