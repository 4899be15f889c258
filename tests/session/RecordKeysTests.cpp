#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Hex.h"
#include "engine/io/Json.h"
#include "session/RecordKeys.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class RecordKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetUserDataPath(_temp.Path());
        RecordKeys::Reload();
    }
    void TearDown() override {
        RecordKeys::Reload();
        engine::Files::SetUserDataPath({});
    }

    static std::string Hex(const std::array<std::uint8_t, 32>& bytes) { return engine::Hex::Encode(bytes); }

    bool AnyLineHolds(const std::string& part) const { return _log.Contains(part); }

    // Unset during the test, whatever the test sets; the value from before comes back afterwards.
    test_support::ScopedVariable _keys{"COLONY_RECORD_KEYS", std::nullopt};
    TempFolder _temp;
    test_support::LogRecorder _log;
};

}  // namespace

TEST_F(RecordKeysTest, KeysAreDrawnOnceAndKeptPrivatelyInTheSettingsFile) {
    const RecordKeyPair player = RecordKeys::Player();
    const RecordKeyPair state = RecordKeys::GamesInProgress();
    const RecordKeyPair settings = RecordKeys::ModeSettings();
    EXPECT_NE(player, state);
    EXPECT_NE(state, settings);
    EXPECT_NE(player.key, RecordKeyPair().key);

    struct stat info {};
    ASSERT_EQ(::stat(RecordKeys::SettingsFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    RecordKeys::Reload();  // as the next start of the game
    EXPECT_EQ(RecordKeys::Player(), player);
    EXPECT_EQ(RecordKeys::GamesInProgress(), state);
    EXPECT_EQ(RecordKeys::ModeSettings(), settings);
    EXPECT_FALSE(AnyLineHolds(Hex(player.key)));
    EXPECT_FALSE(AnyLineHolds(Hex(state.key)));
}

TEST_F(RecordKeysTest, OtherSettingsInTheFileAreKept) {
    ASSERT_TRUE(engine::Files::WriteAtomic(RecordKeys::SettingsFile(), R"({"trelloList":"abc"})"));
    (void)RecordKeys::Player();
    auto settings = engine::Json::Parse(engine::Files::ReadFile(RecordKeys::SettingsFile()).value_or(""));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(engine::Json::Get<std::string>(*settings, "trelloList", ""), "abc");
    EXPECT_TRUE(settings->contains("recordKeys"));
}

TEST_F(RecordKeysTest, TheEnvironmentWinsOverTheFile) {
    const std::string pair = std::string(64, 'a') + ":" + std::string(32, 'b');
    const std::string other = std::string(64, 'c') + ":" + std::string(32, 'd');
    ::setenv("COLONY_RECORD_KEYS", (pair + ";" + other + ";" + pair).c_str(), 1);
    RecordKeys::Reload();
    EXPECT_EQ(RecordKeys::Player().key[0], 0xaa);
    EXPECT_EQ(RecordKeys::Player().iv[15], 0xbb);
    EXPECT_EQ(RecordKeys::GamesInProgress().key[31], 0xcc);
    EXPECT_EQ(RecordKeys::ModeSettings(), RecordKeys::Player());
    EXPECT_FALSE(fs::exists(RecordKeys::SettingsFile()));
}

TEST_F(RecordKeysTest, ABadEnvironmentValueFallsBackToTheFileWithoutShowingIt) {
    ::setenv("COLONY_RECORD_KEYS", "secret-but-malformed", 1);
    RecordKeys::Reload();
    (void)RecordKeys::Player();
    EXPECT_TRUE(fs::exists(RecordKeys::SettingsFile()));
    EXPECT_FALSE(AnyLineHolds("secret-but-malformed"));
}

TEST_F(RecordKeysTest, ADamagedSettingsFileIsKeptAside) {
    ASSERT_TRUE(engine::Files::WriteAtomic(RecordKeys::SettingsFile(), "{not json"));
    (void)RecordKeys::Player();
    EXPECT_EQ(engine::Files::ReadFile(RecordKeys::SettingsFile().string() + ".bad"), "{not json");
    EXPECT_TRUE(
        engine::Json::Parse(engine::Files::ReadFile(RecordKeys::SettingsFile()).value_or("")).has_value());
}
