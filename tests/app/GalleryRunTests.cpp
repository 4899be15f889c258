// Runs the real game binary in its look-gallery modes, without a display, and checks the pictures.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/TempFolder.h"

// A private copy of the decoder: another test file of this program has its own.
#define STB_IMAGE_STATIC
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

// Runs colony with the arguments and answers its exit code; its error output goes to `log`.
int RunColony(const TempFolder& temp, const std::vector<std::string>& arguments, std::string& log) {
    std::vector<std::string> texts{COLONY_BINARY};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // Mesa's software driver leaves a block behind when it unloads; a sanitizer build would fail on it.
    std::vector<std::string> environment{"COLONY_USER_DATA=" + (temp / "userdata").string(),
                                         "ASAN_OPTIONS=detect_leaks=0"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("COLONY_USER_DATA=") && !text.starts_with("ASAN_OPTIONS="))
            environment.emplace_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    const std::string err = (temp / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, COLONY_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    const int code = waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    log = text.str();
    return code;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Mean colour of the columns [from, to).
    std::array<double, 3> Mean(int from, int to) const {
        std::array<double, 3> sum{0, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = from; x < to; ++x) {
                for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
            }
        }
        const double count = static_cast<double>(height) * (to - from);
        for (double& value : sum) value /= count;
        return sum;
    }
    int DistinctColours() const {
        std::vector<int> seen;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3 * 97) {
            const int colour = (rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3);
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        }
        return static_cast<int>(seen.size());
    }
};

Picture Decode(const fs::path& path) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels == nullptr) return picture;
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

TEST(GalleryRun, ShowsBothTilesetsSideBySideTheMoonGreyAndMarsRed) {
    TempFolder temp;
    const fs::path shot = temp / "gallery.png";
    std::string log;
    ASSERT_EQ(RunColony(temp,
                        {"--headless", "--gallery", "--frames", "3", "--size", "480x270", "--screenshot",
                         shot.string()},
                        log),
              0)
        << log;
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
    const Picture picture = Decode(shot);
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 270);
    // Not a blank screen: many colours, as lit, shaded and glowing things give.
    EXPECT_GT(picture.DistinctColours(), 60);
    const auto moon = picture.Mean(0, 240);
    const auto mars = picture.Mean(240, 480);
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
    std::string log;
    ASSERT_EQ(RunColony(temp,
                        {"--headless", "--gallery", "--frames", "3", "--size", "320x180", "--screenshot",
                         shot.string()},
                        log),
              0)
        << log;
    if (std::getenv("COLONY_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "approved " << golden;
    }
    const Picture expected = Decode(golden);
    const Picture actual = Decode(shot);
    ASSERT_EQ(expected.width, 320) << "no approved picture at " << golden;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    double total = 0.0;
    int far = 0;
    for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int difference = std::abs(actual.rgb[i + c] - expected.rgb[i + c]);
            total += difference;
            largest = std::max(largest, difference);
        }
        if (largest > 48) ++far;
    }
    const double pixels = static_cast<double>(actual.rgb.size() / 3);
    EXPECT_LT(total / (pixels * 3.0), 4.0);
    EXPECT_LT(far / pixels, 0.03);
}

TEST(GalleryRun, ShowsAColonyCloseUpInTheChosenTileset) {
    TempFolder temp;
    std::string log;
    std::array<std::array<double, 3>, 2> means{};
    int index = 0;
    for (const char* tileset : {"moon", "mars"}) {
        const fs::path shot = temp / (std::string(tileset) + ".png");
        ASSERT_EQ(RunColony(temp,
                            {"--headless", "--gallery-colony", "--tileset", tileset, "--frames", "2",
                             "--size", "320x180", "--screenshot", shot.string()},
                            log),
                  0)
            << log;
        const Picture picture = Decode(shot);
        ASSERT_EQ(picture.width, 320);
        EXPECT_GT(picture.DistinctColours(), 60) << tileset;
        means[index++] = picture.Mean(0, 320);
    }
    EXPECT_GT(means[1][0] - means[1][2], means[0][0] - means[0][2] + 25.0);
}

TEST(GalleryRun, AnUnknownTilesetIsAUsageError) {
    TempFolder temp;
    std::string log;
    EXPECT_EQ(RunColony(temp, {"--gallery-colony", "--tileset", "venus"}, log), 2);
    EXPECT_NE(log.find("--tileset needs moon or mars"), std::string::npos) << log;
}

}  // namespace
