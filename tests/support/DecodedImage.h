#pragma once

// Pictures read back for tests that check what was drawn or encoded. The decoder itself is
// compiled once per test program: exactly one of its source files defines STB_IMAGE_IMPLEMENTATION
// before it includes this header.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// A decoded PNG or JPEG: rows top first, `channels` bytes a pixel. Empty when it could not be read.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    // The picture in the file, converted to `channels` (3: RGB, 4: RGBA).
    static DecodedImage FromFile(const std::filesystem::path& path, int channels = 3) {
        int width = 0, height = 0, stored = 0;
        unsigned char* decoded = stbi_load(path.string().c_str(), &width, &height, &stored, channels);
        return Adopt(decoded, width, height, channels);
    }

    // The picture encoded in the bytes, converted to `channels`.
    static DecodedImage FromBytes(std::string_view bytes, int channels = 3) {
        int width = 0, height = 0, stored = 0;
        unsigned char* decoded =
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &width, &height, &stored, channels);
        return Adopt(decoded, width, height, channels);
    }

private:
    // Copies what stb decoded and frees its buffer.
    static DecodedImage Adopt(unsigned char* decoded, int width, int height, int channels) {
        if (decoded == nullptr) return {};
        DecodedImage image{width, height, channels, {}};
        image.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * channels);
        stbi_image_free(decoded);
        return image;
    }
};
