#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "support/TempFolder.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::SetFolder(_temp.Path()); }
    void TearDown() override { Preferences::SetFolder({}); }

    fs::path File() const { return _temp / "prefs.json"; }
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    // What a restart does: the in-memory store is gone, the next run reads the file.
    static void Restart() { Preferences::Reset(); }

    TempFolder _temp;
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveARestartAfterSave) {
    Preferences::SetString("language name", "Français «ok»");
    Preferences::SetInt("preset", -3);
    Preferences::SetFloat("music", 0.1f);
    Preferences::SetBool("vibration", true);
    Preferences::SetBool("tutorial", false);
    ASSERT_TRUE(Preferences::Save());

    Restart();
    EXPECT_EQ(Preferences::GetString("language name"), "Français «ok»");
    EXPECT_EQ(Preferences::GetInt("preset"), -3);
    EXPECT_EQ(Preferences::GetFloat("music"), 0.1f);
    EXPECT_TRUE(Preferences::GetBool("vibration", false));
    EXPECT_FALSE(Preferences::GetBool("tutorial", true));
    EXPECT_EQ(Preferences::GetString("vibration"), "True");
}

TEST_F(PreferencesTest, UnsavedChangesAreLostOnRestart) {
    Preferences::SetInt("kept", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("lost", 2);
    Preferences::DeleteKey("kept");
    Restart();
    EXPECT_TRUE(Preferences::HasKey("kept"));
    EXPECT_FALSE(Preferences::HasKey("lost"));
}

TEST_F(PreferencesTest, LoadDropsUnsavedChanges) {
    Preferences::SetInt("level", 4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("level", 9);
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("level"), 4);
}

TEST_F(PreferencesTest, AnythingButTrueOrFalseReadsAsTheBooleanDefault) {
    const struct {
        const char* stored;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"True", false, true}, {"False", true, false}, {"true", false, false}, {"true", true, true},
        {"1", false, false},   {"", true, true},       {"False ", true, true},
    };
    for (const auto& c : cases) {
        Preferences::SetString("flag", c.stored);
        EXPECT_EQ(Preferences::GetBool("flag", c.defaultValue), c.expected) << "stored [" << c.stored << "]";
    }
    Preferences::SetInt("number flag", 1);
    EXPECT_FALSE(Preferences::GetBool("number flag", false));
}

TEST_F(PreferencesTest, GarbageBooleanFromTheFileReadsAsTheDefault) {
    WriteFile(R"({"sound":"yes","music":"True"})");
    EXPECT_TRUE(Preferences::GetBool("sound", true));
    EXPECT_FALSE(Preferences::GetBool("sound", false));
    EXPECT_TRUE(Preferences::GetBool("music", false));
}

TEST_F(PreferencesTest, AValueOfAnotherTypeReadsAsTheDefault) {
    Preferences::SetString("name", "12");
    Preferences::SetInt("count", 12);
    EXPECT_EQ(Preferences::GetInt("name", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("count", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("missing", 5), 5);
}

TEST_F(PreferencesTest, DeleteKeyRemovesTheValue) {
    Preferences::SetInt("a", 1);
    EXPECT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    WriteFile("{\"language\": 3, \"music\": ");
    EXPECT_FALSE(Preferences::HasKey("language"));
    EXPECT_TRUE(fs::exists(_temp / "prefs.json.bad"));
    EXPECT_FALSE(fs::exists(File()));

    Preferences::SetInt("language", 5);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("language"), 5);
    std::ifstream bad(_temp / "prefs.json.bad");
    std::string kept((std::istreambuf_iterator<char>(bad)), {});
    EXPECT_EQ(kept, "{\"language\": 3, \"music\": ");
}

TEST_F(PreferencesTest, AFileThatIsNotAnObjectCountsAsDamaged) {
    WriteFile("[1, 2, 3]");
    EXPECT_FALSE(Preferences::HasKey("0"));
    EXPECT_TRUE(fs::exists(_temp / "prefs.json.bad"));
}

TEST_F(PreferencesTest, UnsupportedValuesInTheFileAreSkipped) {
    WriteFile(R"({"list":[1],"big":4294967296,"huge":1e300,"ok":2,"on":true})");
    EXPECT_FALSE(Preferences::HasKey("list"));
    EXPECT_FALSE(Preferences::HasKey("big"));
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_FALSE(Preferences::HasKey("on"));
    EXPECT_EQ(Preferences::GetInt("ok"), 2);
}

TEST_F(PreferencesTest, SaveFailureIsReportedAndKeepsTheChangesForTheNextSave) {
    Preferences::SetInt("x", 1);
    fs::create_directory(File());  // the rename target is a folder: the write cannot complete
    EXPECT_FALSE(Preferences::Save());
    fs::remove(File());
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("x"), 1);
}
