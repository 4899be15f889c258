/*
 * Exercises the way from raw pixels to picture files: turning rows out of GL order, encoding to
 * PNG and JPEG in memory, and writing the result to disk. Encoded bytes are mostly decoded again
 * and compared with the source, so the tests hold the pictures to account rather than the byte
 * layout. One helper supplies pictures full of differences, the other buffers whose byte count may
 * contradict their dimensions. A refusal shows as an empty result from the encoders and as false
 * from the writers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/Screenshot.h"
#include "support/TempFolder.h"

// The one copy of the picture decoder in this test program.
#define STB_IMAGE_IMPLEMENTATION
#include "support/DecodedImage.h"

using engine::PixelBuffer;
using engine::Screenshot;
namespace fs = std::filesystem;

namespace {

// A 4x3 picture in which every pixel differs, so a swapped row or channel shows.
PixelBuffer Gradient(int channels) {
    PixelBuffer image;
    image.width = 4;
    image.height = 3;
    image.channels = channels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(40 * x));
            image.pixels.push_back(static_cast<std::uint8_t>(70 * y));
            // Blue runs from 200 at (0, 0) down to 200 - 30 - 40 = 130 at (3, 2); like the other
            // channels it stays within 0 to 255, so the casts lose nothing.
            image.pixels.push_back(static_cast<std::uint8_t>(200 - 10 * x - 20 * y));
            if (channels == 4) image.pixels.push_back(static_cast<std::uint8_t>(255 - 5 * (x + y)));
        }
    }
    return image;
}

// The byte count is separate from the dimensions, so a test can ask for a buffer that does not
// match width * height * channels.
PixelBuffer Sized(int width, int height, int channels, std::size_t bytes) {
    PixelBuffer image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(bytes, 0);
    return image;
}

}  // namespace

TEST(Screenshot, FromBottomUpPutsTheTopRowFirstAndDropsAlphaWhenAskedTo) {
    // Two rows of two RGBA pixels, bottom row first as GL returns them.
    const std::vector<std::uint8_t> gl = {1, 2,  3,  4,  5,  6,  7,  8,    // bottom
                                          9, 10, 11, 12, 13, 14, 15, 16};  // top
    // The source has four bytes a pixel whatever the last argument says; that argument sets only
    // the channels of the result. With 3, the alphas 12, 16, 4 and 8 fall out and twelve bytes
    // remain.
    const PixelBuffer rgb = Screenshot::FromBottomUp(gl.data(), 2, 2, 3);
    EXPECT_EQ(rgb.pixels, (std::vector<std::uint8_t>{9, 10, 11, 13, 14, 15, 1, 2, 3, 5, 6, 7}));
    const PixelBuffer rgba = Screenshot::FromBottomUp(gl.data(), 2, 2, 4);
    EXPECT_EQ(rgba.pixels,
              (std::vector<std::uint8_t>{9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(rgba.IsValid());
}

TEST(Screenshot, PngKeepsEveryPixelExactly) {
    for (int channels : {3, 4}) {
        const PixelBuffer image = Gradient(channels);
        // The decoder is asked for the same channel count, so that its bytes line up one to one
        // with image.pixels.
        const DecodedImage decoded = DecodedImage::FromBytes(Screenshot::EncodePng(image), channels);
        EXPECT_EQ(decoded.width, 4);
        EXPECT_EQ(decoded.height, 3);
        EXPECT_EQ(decoded.pixels, image.pixels) << channels << " channels";
    }
}

TEST(Screenshot, JpegIsCloseAndBetterQualityIsCloser) {
    // A single flat colour has no edges for JPEG to blur, which is what makes an error limit as
    // small as 3 reasonable.
    PixelBuffer flat = Sized(16, 16, 3, 16 * 16 * 3);
    for (std::size_t i = 0; i < flat.pixels.size(); i += 3) {
        flat.pixels[i] = 18;
        flat.pixels[i + 1] = 24;
        flat.pixels[i + 2] = 38;
    }
    auto worstError = [&](int quality) {
        const DecodedImage decoded = DecodedImage::FromBytes(Screenshot::EncodeJpeg(flat, quality));
        EXPECT_EQ(decoded.width, 16);
        int worst = 0;
        // Both buffers are read at the same index, so the decoded picture has to be 16x16 with
        // three channels as well.
        for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(decoded.pixels[i] - flat.pixels[i]));
        }
        // With nothing decoded the loop never runs and worst stays 0, which would pass as perfect;
        // 255, the largest error a byte can have, makes the check fail instead.
        return decoded.pixels.empty() ? 255 : worst;
    };
    EXPECT_LE(worstError(95), 3);
    // Sizes are compared here, not errors: the gradient has detail to lose, so quality 100 has to
    // take more bytes than quality 1.
    EXPECT_GT(Screenshot::EncodeJpeg(Gradient(3), 100).size(), Screenshot::EncodeJpeg(Gradient(3), 1).size());
    // Out-of-range qualities are clamped, not refused; alpha is simply dropped.
    EXPECT_FALSE(Screenshot::EncodeJpeg(Gradient(4), 0).empty());
    EXPECT_FALSE(Screenshot::EncodeJpeg(Gradient(4), 500).empty());
}

TEST(Screenshot, InvalidImagesAreRefused) {
    // In turn: no width, a negative height, two channels although 2 * 2 * 2 = 8 bytes do match,
    // one byte short of 12, and 12 bytes where four channels need 16.
    const std::vector<PixelBuffer> bad = {Sized(0, 3, 3, 0), Sized(4, -1, 3, 0), Sized(2, 2, 2, 8),
                                          Sized(2, 2, 3, 11), Sized(2, 2, 4, 12)};
    for (const PixelBuffer& image : bad) {
        EXPECT_TRUE(Screenshot::EncodePng(image).empty());
        EXPECT_TRUE(Screenshot::EncodeJpeg(image, 90).empty());
    }
    EXPECT_TRUE(Screenshot::FromBottomUp(nullptr, 2, 2).pixels.empty());
}

TEST(Screenshot, WritingReplacesTheFileAndAFailedWriteLeavesTheOldOne) {
    TempFolder temp;
    // The test does not create the shots folder, so the write has to.
    const fs::path target = temp / "shots/shot.png";
    ASSERT_TRUE(Screenshot::WritePng(Gradient(3), target));
    const std::optional<std::string> first = engine::Files::ReadFile(target);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(DecodedImage::FromBytes(*first).pixels, Gradient(3).pixels);

    // It is the picture that fails here, not the disk. The old bytes must survive, so the target
    // may not be opened for truncation before there is something to write.
    EXPECT_FALSE(Screenshot::WritePng(Sized(0, 0, 3, 0), target));
    EXPECT_EQ(engine::Files::ReadFile(target), first);

    ASSERT_TRUE(Screenshot::WriteJpeg(Gradient(3), temp / "shot.jpg", 80));
    EXPECT_EQ(DecodedImage::FromBytes(*engine::Files::ReadFile(temp / "shot.jpg")).width, 4);
}

TEST(Screenshot, WritingBelowAFileFails) {
    TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    // A regular file stands where the folder would have to be, so no folder can be made there;
    // both writers must report that by returning false.
    EXPECT_FALSE(Screenshot::WritePng(Gradient(3), temp / "file" / "shot.png"));
    EXPECT_FALSE(Screenshot::WriteJpeg(Gradient(3), temp / "file" / "shot.jpg", 90));
}
