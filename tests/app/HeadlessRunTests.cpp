// Runs the real game binary without a display and checks what it leaves behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/TempFolder.h"

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string errorOutput;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs colony with the arguments, its user data kept in `temp`, its output captured there.
Outcome RunColony(const TempFolder& temp, const std::vector<std::string>& arguments) {
    std::vector<std::string> argumentTexts{COLONY_BINARY};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // Mesa's software driver leaves a small block behind once it is unloaded at exit; in a sanitizer
    // build that would fail every run, and the unloaded module cannot be named in a suppression.
    std::string asanOptions = "detect_leaks=0";
    std::vector<std::string> environmentTexts{"COLONY_USER_DATA=" + (temp / "userdata").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("COLONY_USER_DATA=")) continue;
        if (text.starts_with("ASAN_OPTIONS=")) {
            asanOptions = std::string(text.substr(13)) + ":" + asanOptions;
            continue;
        }
        environmentTexts.emplace_back(text);
    }
    environmentTexts.push_back("ASAN_OPTIONS=" + asanOptions);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string out = (temp / "stdout.txt").string();
    const std::string err = (temp / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    Outcome outcome;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, COLONY_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << COLONY_BINARY;
        return outcome;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.errorOutput = ReadText(err);
    return outcome;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Picture DecodePng(const fs::path& path) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels == nullptr) return picture;
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace

TEST(HeadlessRun, ThreeFramesLeaveAScreenshotOfTheClearedScreen) {
    TempFolder temp;
    const fs::path shot = temp / "shot.png";

    const Outcome outcome =
        RunColony(temp, {"--headless", "--frames", "3", "--screenshot", shot.string(), "--size", "320x200"});

    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    ASSERT_TRUE(fs::exists(shot)) << outcome.errorOutput;
    const Picture picture = DecodePng(shot);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // Every pixel is the boot background (18, 24, 38); one step either way allows for a GPU that
    // rounds the float colour differently.
    int wrong = 0;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
        const bool matches = std::abs(picture.rgb[i] - 18) <= 1 && std::abs(picture.rgb[i + 1] - 24) <= 1 &&
                             std::abs(picture.rgb[i + 2] - 38) <= 1;
        if (!matches && wrong++ == 0) {
            ADD_FAILURE() << "pixel " << i / 3 << " is (" << int(picture.rgb[i]) << ", "
                          << int(picture.rgb[i + 1]) << ", " << int(picture.rgb[i + 2]) << ")";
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

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    const fs::path shot = temp / "file" / "shot.png";

    const Outcome outcome =
        RunColony(temp, {"--headless", "--frames", "1", "--screenshot", shot.string(), "--size", "64x64"});

    EXPECT_EQ(outcome.exitCode, 1) << outcome.errorOutput;
    EXPECT_NE(outcome.errorOutput.find("screenshot could not be written"), std::string::npos)
        << outcome.errorOutput;
}

class HeadlessRunBadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HeadlessRunBadArguments, ExitWithUsageBeforeOpeningAWindow) {
    TempFolder temp;
    const Outcome outcome = RunColony(temp, GetParam());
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
