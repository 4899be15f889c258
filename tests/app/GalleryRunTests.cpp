// Runs the real game binary in its look-gallery modes, without a display, and checks the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "support/DecodedImage.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Mean colour of the columns [from, to) of an RGB picture.
std::array<double, 3> Mean(const DecodedImage& picture, int from, int to) {
    std::array<double, 3> sum{0, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = from; x < to; ++x) {
            for (int c = 0; c < 3; ++c)
                sum[c] += picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 3 + c];
        }
    }
    const double count = static_cast<double>(picture.height) * (to - from);
    for (double& value : sum) value /= count;
    return sum;
}

// How many colours a sample of the pixels of an RGB picture shows, near ones counted as one.
int DistinctColours(const DecodedImage& picture) {
    const std::vector<std::uint8_t>& rgb = picture.pixels;
    std::vector<int> seen;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3 * 97) {
        const int colour = (rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3);
        if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
    }
    return static_cast<int>(seen.size());
}

TEST(GalleryRun, ShowsBothTilesetsSideBySideTheMoonGreyAndMarsRed) {
    TempFolder temp;
    const fs::path shot = temp / "gallery.png";
    const ColonyRun run = ColonyRun::Start(temp, {"--headless", "--gallery", "--frames", "3", "--size",
                                                  "480x270", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("[Error]"), std::string::npos) << run.errorOutput;
    const DecodedImage picture = DecodedImage::FromFile(shot);
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 270);
    // Not a blank screen: many colours, as lit, shaded and glowing things give.
    EXPECT_GT(DistinctColours(picture), 60);
    const auto moon = Mean(picture, 0, 240);
    const auto mars = Mean(picture, 240, 480);
    // The Moon's half is grey to blue, Mars's half clearly redder than it.
    EXPECT_LT(moon[0] - moon[2], 10.0);
    EXPECT_GT(mars[0] - mars[2], 25.0);
    EXPECT_GT((mars[0] - mars[2]) - (moon[0] - moon[2]), 25.0);
}

// The gallery as it was last approved, compared with a tolerance for drivers that round a little
// differently and for the effects, whose phase follows the real frame times. After a deliberate
// change of the looks, run with COLONY_UPDATE_GOLDEN=1 to approve the new picture.
TEST(GalleryRun, LooksAsLastApproved) {
    TempFolder temp;
    const fs::path shot = temp / "gallery.png";
    const fs::path golden = fs::path(COLONY_FIXTURES_DIR) / "render" / "gallery-320x180.png";
    const ColonyRun run = ColonyRun::Start(temp, {"--headless", "--gallery", "--frames", "3", "--size",
                                                  "320x180", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    if (std::getenv("COLONY_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "approved " << golden;
    }
    const DecodedImage expected = DecodedImage::FromFile(golden);
    const DecodedImage actual = DecodedImage::FromFile(shot);
    ASSERT_EQ(expected.width, 320) << "no approved picture at " << golden;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    double total = 0.0;
    int far = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 3) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int difference = std::abs(actual.pixels[i + c] - expected.pixels[i + c]);
            total += difference;
            largest = std::max(largest, difference);
        }
        if (largest > 48) ++far;
    }
    const double pixels = static_cast<double>(actual.pixels.size() / 3);
    EXPECT_LT(total / (pixels * 3.0), 4.0);
    EXPECT_LT(far / pixels, 0.03);
}

TEST(GalleryRun, ShowsAColonyCloseUpInTheChosenTileset) {
    TempFolder temp;
    std::array<std::array<double, 3>, 2> means{};
    int index = 0;
    for (const char* tileset : {"moon", "mars"}) {
        const fs::path shot = temp / (std::string(tileset) + ".png");
        const ColonyRun run =
            ColonyRun::Start(temp, {"--headless", "--gallery-colony", "--tileset", tileset, "--frames", "2",
                                    "--size", "320x180", "--screenshot", shot.string()});
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        const DecodedImage picture = DecodedImage::FromFile(shot);
        ASSERT_EQ(picture.width, 320);
        EXPECT_GT(DistinctColours(picture), 60) << tileset;
        means[index++] = Mean(picture, 0, 320);
    }
    EXPECT_GT(means[1][0] - means[1][2], means[0][0] - means[0][2] + 25.0);
}

TEST(GalleryRun, AnUnknownTilesetIsAUsageError) {
    TempFolder temp;
    const ColonyRun run = ColonyRun::Start(temp, {"--gallery-colony", "--tileset", "venus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errorOutput.find("--tileset needs moon or mars"), std::string::npos) << run.errorOutput;
}

}  // namespace
