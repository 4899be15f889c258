// A player's first session, played by a script through the real game binary: the start-up screen, the
// menu, the first mission won, the next mission open, then a sandbox game; checked from the records the
// run writes at exit.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "engine/io/Json.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<engine::Json::Value> ReadJson(const fs::path& path) {
    return engine::Json::Parse(ReadText(path), path.filename().string());
}

// The frames a script takes (the lengths of its commands).
int Frames(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    int frames = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        if (command == "wait") {
            int count = 0;
            words >> count;
            frames += count;
        } else if (command == "center-cell") {
            frames += 12;
        } else if (command == "expect-named") {
            frames += 1;
        } else {
            frames += 2;
        }
    }
    return frames;
}

}  // namespace

TEST(FrontEndRun, AFirstSessionFromStartUpToASandboxGame) {
    TempFolder temp;
    // The winning moves of the first mission, played after the menu has opened it.
    const std::string moves = ReadText(fs::path(COLONY_FIXTURES_DIR) / "scripts" / "moon-01-win.txt");
    ASSERT_FALSE(moves.empty());
    const std::string script =
        "wait 20\n"
        "tap-named Missions Button\n"
        "wait 8\n"
        "tap-named Mission moon-01\n" +
        moves +
        "tap-named Over Exit\n"
        "wait 20\n"
        "tap-named Missions Button\n"
        "wait 8\n"
        "expect-named Mission moon-02\n"
        "tap-named Missions Panel Close\n"
        "wait 3\n"
        "tap-named Sandbox Button\n"
        "wait 8\n"
        "tap-named Sandbox New Game\n"
        "wait 30\n";
    const fs::path scriptFile = temp / "session.txt";
    {
        std::ofstream out(scriptFile);
        out << script;
    }
    const fs::path records = temp / "records";
    const ColonyRun outcome = ColonyRun::Start(
        temp, {"--headless", "--size", "400x225", "--frames", std::to_string(Frames(script) + 5),
               "--input-script", scriptFile.string(), "--dump-state", (temp / "game.json").string(),
               "--dump-records", records.string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    const std::string log = ReadText(temp / "stderr.txt");
    EXPECT_NE(log.find("[Input] The input script has played to its end"), std::string::npos);

    // The first mission is won and kept in the player record: the second one is open.
    const std::optional<engine::Json::Value> player = ReadJson(records / "player.json");
    ASSERT_TRUE(player);
    std::vector<std::string> completed;
    for (const auto& entry : (*player)["completed"])
        completed.push_back(engine::Json::Get<std::string>(entry, "uid", ""));
    EXPECT_EQ(completed, (std::vector<std::string>{"moon-01"}));

    // The run ends in a new small sandbox game, handed over by the menu and saved before it started.
    const std::optional<engine::Json::Value> game = ReadJson(temp / "game.json");
    ASSERT_TRUE(game);
    EXPECT_EQ(engine::Json::Get<std::string>(*game, "mission", ""), "sandbox");
    EXPECT_EQ(engine::Json::Get<int>(*game, "generatedMissionType", -1), 2);
    EXPECT_EQ(engine::Json::Get<int>(*game, "width", 0), 12);
    const std::optional<engine::Json::Value> sandbox = ReadJson(records / "sandbox.json");
    ASSERT_TRUE(sandbox);
    EXPECT_EQ(engine::Json::Get<int>(*sandbox, "mapPreset", 0), 10);
    EXPECT_EQ(engine::Json::Get<std::string>(*sandbox, "leaderboardId", ""), "sandbox-small-preset");
    EXPECT_NE(engine::Json::Get<int>(*sandbox, "seed", 0), 0);
    EXPECT_EQ(engine::Json::Get<std::string>(*sandbox, "tileset", ""), "$MissionSet_Mars");
}
