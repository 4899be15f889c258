/*
 * Checks how the sandbox and survivor settings are saved and read back. FillMedium puts known
 * values into a mode, GatherSaveData turns them into a record, and Save writes that record
 * encrypted to a file named after the player and the mode. Loading goes the other way and has to
 * find the tileset again through the catalogue. Further tests cover refused records, deleting, and
 * the separate copy for the signed-out player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SessionTestSupport.h"
#include "engine/io/Files.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/SandboxState.h"
#include "session/SurvivorState.h"

namespace fs = std::filesystem;

namespace {

class ModeStateTest : public SessionTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, as the tests rely on its save folder, context and log.
        SessionTest::SetUp();
        mars = std::make_shared<MissionSet>();
        mars->placeName = "$Mars";
        // The catalogue shares ownership of the mission set, while the settings only point at it.
        // The place name is what a saved record holds in place of that pointer.
        catalogue.availableMissionSets.push_back(mars);
        sandbox.entitiesDatabase = &catalogue;
    }

    void FillMedium(ModeState& settings) {
        settings.width = MinMaxInt(20, 24);
        settings.height = MinMaxInt(12, 14);
        settings.mapPreset = SandboxState::PRESET_MEDIUM;
        settings.turnsCount = 50;
        // A negative seed, to show that the sign survives saving and loading.
        settings.seed = -17;
        settings.tileset = mars.get();
        settings.leaderboardId = "sandbox-medium-preset";
    }

    EntitiesDatabase catalogue;
    std::shared_ptr<MissionSet> mars;
    SandboxState sandbox;
};

}  // namespace

TEST_F(ModeStateTest, SettingsWriteTheGoldenRecord) {
    FillMedium(sandbox);
    SimpleModeSettings record = sandbox.GatherSaveData();
    // The time is set by hand so that the text can be compared with a fixed file.
    record.timestamp = 637000000000000000;
    EXPECT_EQ(ModeState::ToJson(record), GoldenRecord("sandbox.json"));
}

TEST_F(ModeStateTest, BeforeAnyLoadThePresetIsUnknown) {
    SurvivorState survivor;
    // The preset stays at -1 through the failed load as well, so a caller can tell that nothing
    // was ever chosen.
    EXPECT_EQ(survivor.mapPreset, -1);
    EXPECT_FALSE(survivor.Load());
    // The bytes spell curly quotes in UTF-8. A hex escape runs on over any hex digit that follows;
    // here the s of survivor ends it.
    EXPECT_TRUE(Logged("[SurvivorState] LoadFromFile: No save found for \xE2\x80\x9Csurvivor\xE2\x80\x9D"));
    EXPECT_EQ(survivor.mapPreset, -1);
}

TEST_F(ModeStateTest, SavedSettingsLoadBack) {
    FillMedium(sandbox);
    ASSERT_TRUE(Drive(sandbox.Save("new sandbox game")));
    EXPECT_TRUE(fs::exists(File("LocalPlayer_sandbox.bin")));
    // A second object without any of the values, so whatever the checks find must come from the
    // file. It needs the catalogue before Load, or the saved place name could not be turned back
    // into a mission set.
    SandboxState loaded;
    loaded.entitiesDatabase = &catalogue;
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(Logged("[SandboxState] Load successful"));
    EXPECT_EQ(loaded.mapPreset, SandboxState::PRESET_MEDIUM);
    EXPECT_EQ(loaded.height.min, 12);
    EXPECT_EQ(loaded.height.max, 14);
    EXPECT_EQ(loaded.width.max, 24);
    EXPECT_EQ(loaded.turnsCount, 50);
    EXPECT_EQ(loaded.seed, -17);
    EXPECT_EQ(loaded.tileset, mars.get());
    EXPECT_EQ(loaded.leaderboardId, "sandbox-medium-preset");
    EXPECT_TRUE(loaded.LastLoadedSave.has_value());
}

TEST_F(ModeStateTest, NoTilesetIsWrittenAsEmptyTextAndReadBackAsNone) {
    sandbox.tileset = nullptr;
    SimpleModeSettings record = sandbox.GatherSaveData();
    EXPECT_EQ(record.tileset, "");
    // Set again before loading, so that the null expected below shows that the load cleared it.
    sandbox.tileset = mars.get();
    ASSERT_TRUE(sandbox.LoadFromSpecificSave(&record));
    EXPECT_EQ(sandbox.tileset, nullptr);
    // A place the catalogue does not know is no reason to refuse the record; it loads without a
    // tileset.
    record.tileset = "$Unknown";
    ASSERT_TRUE(sandbox.LoadFromSpecificSave(&record));
    EXPECT_EQ(sandbox.tileset, nullptr);
}

TEST_F(ModeStateTest, BothModesShareOneKeyPair) {
    FillMedium(sandbox);
    ASSERT_TRUE(Drive(sandbox.Save("new sandbox game")));
    const std::optional<std::string> bytes = engine::Files::ReadFile(File("LocalPlayer_sandbox.bin"));
    ASSERT_TRUE(bytes.has_value());
    // The file was written by the sandbox but is opened by the survivor mode. Giving one mode its
    // own keys would break this.
    std::optional<SimpleSurvivor> record = SurvivorState::Decrypt(*bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->leaderboardId, "sandbox-medium-preset");
    EXPECT_FALSE(SurvivorState::Decrypt("").has_value());
    EXPECT_FALSE(SurvivorState::Decrypt("0123456789abcdef").has_value());
    EXPECT_TRUE(Logged("Decryption failed: "));
}

TEST_F(ModeStateTest, SizesThatCannotBeAMapAreNotApplied) {
    FillMedium(sandbox);
    // A negative lower end, a lower end above the upper one, and an upper end far too large for a
    // map.
    const MinMaxInt bad[] = {MinMaxInt(-1, 5), MinMaxInt(9, 3), MinMaxInt(10, 1000000)};
    for (const MinMaxInt& range : bad) {
        // Each record is gathered anew from good settings, so the height is its only fault. The
        // seed of 99 would show in the mode if part of a refused record were applied.
        SimpleModeSettings record = sandbox.GatherSaveData();
        record.height = range;
        record.seed = 99;
        EXPECT_FALSE(sandbox.LoadFromSpecificSave(&record)) << range.ToString();
        EXPECT_EQ(sandbox.seed, -17);
    }
    EXPECT_FALSE(sandbox.LoadFromSpecificSave(nullptr));
}

TEST_F(ModeStateTest, DeleteRemovesTheSaveAndKeepsTheSettings) {
    FillMedium(sandbox);
    ASSERT_TRUE(Drive(sandbox.Save("new sandbox game")));
    sandbox.DeleteSave();
    EXPECT_TRUE(Logged("Sandbox Delete initiated!"));
    EXPECT_FALSE(fs::exists(File("LocalPlayer_sandbox.bin")));
    // Deleting concerns the file only; the settings in memory stay usable.
    EXPECT_EQ(sandbox.seed, -17);
}

TEST_F(ModeStateTest, TheSignedOutCopyIsSeparate) {
    context->alias = "Ann";
    FillMedium(sandbox);
    // With a signed-in alias this still writes the LocalPlayer copy, so the backup under the alias
    // does not exist yet. Only the Save further down creates the file for Ann.
    ASSERT_TRUE(sandbox.SaveAsLocalPlayer("override save conflict"));
    EXPECT_TRUE(sandbox.LoadLocalPlayerFile().has_value());
    EXPECT_FALSE(sandbox.LoadBackupFile().has_value());
    ASSERT_TRUE(Drive(sandbox.Save("new sandbox game")));
    EXPECT_TRUE(fs::exists(File("Ann_sandbox.bin")));
    EXPECT_TRUE(sandbox.LoadBackupFile().has_value());
}
