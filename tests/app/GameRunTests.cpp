// Runs the game binary on a mission opened from the command line, played by an input script that
// names what it presses, and checks the game it leaves behind from the dumped record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "support/DecodedImage.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path Script(const std::string& name) { return fs::path(COLONY_FIXTURES_DIR) / "scripts" / name; }

// Expects a list of strings; an item of another type makes get throw, which fails the test.
std::vector<std::string> Strings(const engine::Json::Value& list) {
    std::vector<std::string> values;
    for (const auto& item : list) values.push_back(item.get<std::string>());
    return values;
}

}  // namespace

TEST(GameRun, AScriptBuildsEndsDaysAndWinsMoon02) {
    TempFolder temp;
    const fs::path dump = temp / "state.json";
    const fs::path shot = temp / "end.png";
    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--mission", "moon-02", "--input-script", Script("moon-02-win.txt").string(),
               "--dump-state", dump.string(), "--screenshot", shot.string(), "--size", "640x360"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    // An unreadable dump turns into empty text, and the assertion that follows ends the test
    // before a missing record is dereferenced.
    const auto record = engine::Json::Parse(engine::Files::ReadFile(dump).value_or(""));
    ASSERT_TRUE(record.has_value()) << outcome.errorOutput;
    EXPECT_EQ((*record)["mission"], "moon-02");
    EXPECT_EQ((*record)["turn"], 3) << "three days ended";
    std::vector<std::string> met = Strings((*record)["completedObjectives"]);
    // Sorted because the order in which goals were met does not matter here. The list below must
    // therefore stay in alphabetical order, and an extra or repeated goal fails the comparison
    // too.
    std::sort(met.begin(), met.end());
    const std::vector<std::string> goals{"moon-02-farms", "moon-02-food", "moon-02-opt-water", "moon-02-pump",
                                         "moon-02-turn"};
    EXPECT_EQ(met, goals) << "every goal is met";
    // The farms at (4, 4) and (4, 5) and the pump at (3, 4) stand on the 8-column map (Farm 3, Pump 5).
    const auto& buildings = (*record)["building"];
    // The step between neighbouring first coordinates is the record's height, so cell (a, b) is at
    // a * height + b. With a height of 8 the farms are at 36 and 37 and the pump at 28.
    const int cols = (*record)["height"].get<int>();
    EXPECT_EQ(buildings[4 * cols + 4], 3);
    EXPECT_EQ(buildings[4 * cols + 5], 3);
    EXPECT_EQ(buildings[3 * cols + 4], 5);
    EXPECT_TRUE(fs::exists(shot));
}

TEST(GameRun, AScriptStepThatFindsNothingStopsTheRunWithItsLine) {
    TempFolder temp;
    const fs::path script = temp / "bad.txt";
    std::ofstream(script) << "wait-named End Turn\ntap-named End Turn\ntap-named No Such Button\nwait 5\n";
    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--mission", "moon-01", "--input-script", script.string(), "--size", "640x360"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.errorOutput.find("line 3: tap-named No Such Button: no interface object has that name"),
              std::string::npos)
        << outcome.errorOutput;
}

// One faulty command line: the arguments added to the common ones, and a piece of the error output
// they must cause.
struct BadStart {
    std::vector<std::string> arguments;
    const char* message;
};

class GameRunBadStart : public ::testing::TestWithParam<BadStart> {};

TEST_P(GameRunBadStart, PrintsAMessageAndExitsWithTheUsageCode) {
    TempFolder temp;
    // The common arguments come first so that a lone "--mission" ends the command line with no
    // value after it. In the other order "--headless" would follow it and could be taken for the
    // uid.
    std::vector<std::string> arguments{"--headless", "--frames", "5", "--size", "64x64"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ColonyRun outcome = ColonyRun::Start(temp, arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errorOutput.find(GetParam().message), std::string::npos) << outcome.errorOutput;
}

// The expected text for moon-99 stops after the first known uid, so missions added after moon-01
// do not break it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GameRunBadStart,
    ::testing::Values(BadStart{{"--mission", "moon-99"}, "unknown mission 'moon-99' (known: moon-01"},
                      BadStart{{"--mission"}, "--mission needs the uid of a mission"},
                      BadStart{{"--sandbox", "huge"}, "--sandbox needs a map preset: small, medium or big"}));
