// Runs the real game binary without a display and checks what it leaves behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "support/DecodedImage.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(HeadlessRun, ThreeFramesLeaveAScreenshotOfTheClearedScreen) {
    TempFolder temp;
    const fs::path shot = temp / "shot.png";

    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--frames", "3", "--screenshot", shot.string(), "--size", "320x200"});

    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    ASSERT_TRUE(fs::exists(shot)) << outcome.errorOutput;
    const DecodedImage picture = DecodedImage::FromFile(shot);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // Every pixel is the boot background (18, 24, 38); one step either way allows for a GPU that
    // rounds the float colour differently.
    int wrong = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 3) {
        const bool matches = std::abs(picture.pixels[i] - 18) <= 1 &&
                             std::abs(picture.pixels[i + 1] - 24) <= 1 &&
                             std::abs(picture.pixels[i + 2] - 38) <= 1;
        if (!matches && wrong++ == 0) {
            ADD_FAILURE() << "pixel " << i / 3 << " is (" << int(picture.pixels[i]) << ", "
                          << int(picture.pixels[i + 1]) << ", " << int(picture.pixels[i + 2]) << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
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
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "half a save";
    std::ofstream(save) << "a save";
    const ColonyRun outcome = ColonyRun::Start(temp, {"--headless", "--frames", "1", "--size", "64x64"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(save));
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    const fs::path shot = temp / "file" / "shot.png";

    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--frames", "1", "--screenshot", shot.string(), "--size", "64x64"});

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

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunBadArguments,
    ::testing::Values(std::vector<std::string>{"--headless", "--bogus"}, std::vector<std::string>{"--frames"},
                      std::vector<std::string>{"--frames", "0"}, std::vector<std::string>{"--frames", "3x"},
                      std::vector<std::string>{"--size", "320"}, std::vector<std::string>{"--size", "0x200"},
                      std::vector<std::string>{"--screenshot"}));
