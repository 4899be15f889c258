// Runs the real game binary without a display and checks what it leaves behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "support/DecodedImage.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(HeadlessRun, TheFirstFrameIsTheStartUpScreen) {
    TempFolder temp;
    const fs::path shot = temp / "shot.png";

    // The options ask for one frame at a fixed size, so the pixel coordinates checked below are
    // known in advance. The process output goes into each assertion message, since a failed run
    // leaves nothing else to explain it.
    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--frames", "1", "--screenshot", shot.string(), "--size", "320x200"});

    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    ASSERT_TRUE(fs::exists(shot)) << outcome.errorOutput;
    const DecodedImage picture = DecodedImage::FromFile(shot);
    // The size must be settled before any pixel is read: the lookup below uses 320 as its row
    // length and would read the wrong place, or past the end, in a smaller picture.
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The corners are the start-up background (18, 24, 38); one step either way allows for a GPU that
    // rounds the float colour differently. The game's name stands bright in the middle.
    auto pixel = [&picture](int x, int y) {
        // Rows follow each other without padding, three bytes to a pixel. Pixel (40, 2) starts at
        // byte (2 * 320 + 40) * 3 = 2040.
        return &picture.pixels[(static_cast<std::size_t>(y) * 320 + x) * 3];
    };
    int wrong = 0;
    int bright = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t* p = pixel(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
            // Both top corners and the bottom left one count. The bottom right is left out: (300,
            // 180) passes the x test, but y >= 170 also requires x < 200.
            const bool corner = (x < 40 || x >= 280) && (y < 30 || (y >= 170 && x < 200));
            if (!corner) continue;
            const bool matches =
                std::abs(p[0] - 18) <= 1 && std::abs(p[1] - 24) <= 1 && std::abs(p[2] - 38) <= 1;
            // The counter moves only on a mismatch, and only the first one is printed, so a wholly
            // wrong background gives one readable failure and a total rather than thousands of
            // messages.
            if (!matches && wrong++ == 0) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is (" << int(p[0]) << ", " << int(p[1])
                              << ", " << int(p[2]) << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(bright, 100) << "no title on the start-up screen";
    // No temporary file of the atomic write is left beside the screenshot.
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "shot.png" || name == "stdout.txt" || name == "stderr.txt" || name == "userdata")
            << name;
    }
}

// Saves cut short by a kill leave temporary files; the next start clears those of ended runs.
TEST(HeadlessRun, AStartRemovesTemporaryFilesOfInterruptedSaves) {
    TempFolder temp;
    const fs::path stale = temp / "userdata" / ".LocalPlayer_player.bin.tmp-2147483646-7";
    const fs::path save = temp / "userdata" / "LocalPlayer_player.bin";
    // An output stream creates no folders, so the parent has to exist before either file is
    // written. Both streams are temporaries that close at the end of their statements, which puts
    // the files on disk before the game starts.
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "half a save";
    std::ofstream(save) << "a save";
    const ColonyRun outcome = ColonyRun::Start(temp, {"--headless", "--frames", "1", "--size", "64x64"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    EXPECT_FALSE(fs::exists(stale));
    // The finished save shares the folder and most of its name with the leftover, so a clean-up
    // that matched too broadly would show here.
    EXPECT_TRUE(fs::exists(save));
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder temp;
    // A plain file stands where the screenshot's folder should be, so the write fails whatever
    // permissions the user running the test has.
    std::ofstream(temp / "file") << "not a folder";
    const fs::path shot = temp / "file" / "shot.png";

    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--frames", "1", "--screenshot", shot.string(), "--size", "64x64"});

    // Code 1 is a run that failed at its work; wrong arguments end with 2, as the cases below
    // expect.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.errorOutput;
    EXPECT_NE(outcome.errorOutput.find("screenshot could not be written"), std::string::npos)
        << outcome.errorOutput;
}

class HeadlessRunBadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HeadlessRunBadArguments, ExitWithUsageBeforeOpeningAWindow) {
    TempFolder temp;
    const ColonyRun outcome = ColonyRun::Start(temp, GetParam());
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errorOutput.find("Usage: colony"), std::string::npos) << outcome.errorOutput;
    EXPECT_EQ(outcome.errorOutput.find("[Window]"), std::string::npos) << outcome.errorOutput;
}

// The cases cover an unknown option, options without their value, a zero count, a size without a
// height and a zero width. "3x" begins with a valid number, so it is refused only if the whole
// text is parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunBadArguments,
    ::testing::Values(std::vector<std::string>{"--headless", "--bogus"}, std::vector<std::string>{"--frames"},
                      std::vector<std::string>{"--frames", "0"}, std::vector<std::string>{"--frames", "3x"},
                      std::vector<std::string>{"--size", "320"}, std::vector<std::string>{"--size", "0x200"},
                      std::vector<std::string>{"--screenshot"}));
