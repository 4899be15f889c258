/*
 * Checks the player's record of completed missions through saving, loading and damage. Records are
 * written through PlayerState, or forged by encrypting with another key pair, and a new
 * PlayerState then loads them from the device file or the cloud. When neither can be read, Load
 * keeps the damaged bytes aside under another name and goes on with an empty record; when the keys
 * themselves are missing, it fails and changes nothing. The fixture's helpers read the device file
 * directly and count the copies kept aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SessionTestSupport.h"
#include "engine/io/Files.h"
#include "session/PlayerState.h"
#include "session/Security.h"

namespace fs = std::filesystem;

namespace {

class PlayerStateTest : public SessionTest {
protected:
    // Reads the device file without PlayerState::Load, which would write a new record if it found
    // none. Gives none both when there is no readable file and when the text is no valid record.
    std::optional<SimplePlayer> DeviceRecord() const {
        std::optional<std::string> plain = Saver::LoadLocalCopy("player", Pair(1), false);
        return plain ? PlayerState::FromJson(*plain) : std::nullopt;
    }
    // Files next to the device file that hold a kept-aside copy.
    int KeptAside(const std::string& marker = ".bad-") const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            if (entry.path().filename().string().find(marker) != std::string::npos) ++count;
        }
        return count;
    }
    // Valid JSON, but encrypted with a key pair other than the one DeviceRecord reads with, so
    // only the decryption fails. A failed ASSERT in here ends this helper and not the test that
    // called it.
    void WriteUnreadableRecord() const {
        const auto bytes = Security::EncryptData(R"({"completed":[{"uid":"m1","score":5}]})", Pair(3)).bytes;
        ASSERT_TRUE(engine::Files::WriteAtomic(File("LocalPlayer_player.bin"),
                                               std::string(bytes.begin(), bytes.end())));
    }
};

}  // namespace

TEST_F(PlayerStateTest, TheRecordWritesTheGoldenJson) {
    PlayerState player;
    player.completed = std::vector<CompletedMission>{{"m1", 120}, {"m2", 0}};
    SimplePlayer record = player.GatherSaveData();
    // A fixed time, so that the text can match the golden file.
    record.timestamp = 637000000000000000;
    EXPECT_EQ(PlayerState::ToJson(record), GoldenRecord("player.json"));
}

TEST_F(PlayerStateTest, AFirstStartWritesAnEmptyRecordThatLosesEveryMerge) {
    PlayerState player;
    // Before a load there is no list at all, and the lookup must answer null instead of reading
    // it.
    EXPECT_EQ(player.GetMissionComplete("m1"), nullptr);
    ASSERT_TRUE(player.Load());
    EXPECT_TRUE(Logged("[PlayerState] No save found \xE2\x80\x93 bootstrapping default."));
    ASSERT_TRUE(player.completed.has_value());
    EXPECT_TRUE(player.completed->empty());
    std::optional<SimplePlayer> record = DeviceRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1);
    // A time of 0 is older than any real save, so this empty record cannot win over progress saved
    // elsewhere.
    EXPECT_EQ(record->timestamp, 0);
    EXPECT_TRUE(record->completed->empty());
}

TEST_F(PlayerStateTest, ProgressSurvivesASaveAndTheFirstEntryOfAUidCounts) {
    PlayerState player;
    // A duplicate uid and one that differs only in case. The lookup takes the first match, so m1
    // scores 10 and not 99, and M1 is a different mission with 7. Saving must keep all three
    // entries as they are.
    player.completed = std::vector<CompletedMission>{{"m1", 10}, {"m1", 99}, {"M1", 7}};
    ASSERT_TRUE(Drive(player.Save("mission complete")));
    PlayerState loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(Logged("[PlayerState] Load successful."));
    EXPECT_EQ(*loaded.completed, *player.completed);
    ASSERT_NE(loaded.GetMissionComplete("m1"), nullptr);
    EXPECT_EQ(loaded.GetMissionComplete("m1")->score, 10);
    EXPECT_EQ(loaded.GetMissionComplete("M1")->score, 7);
    EXPECT_EQ(loaded.GetMissionComplete("m2"), nullptr);
}

// Every start finds the same damaged record until it is replaced: it is kept aside once, and the player
// goes on with a fresh record that saves as usual.
TEST_F(PlayerStateTest, AnUnreadableRecordIsKeptAsideOnceAndThePlayerGoesOnAfresh) {
    WriteUnreadableRecord();
    // Read before the first Load, because that load replaces the file.
    const std::optional<std::string> damaged = engine::Files::ReadFile(File("LocalPlayer_player.bin"));
    // Each pass stands for a start of the game. The damaged record is written again at the end of
    // the pass, so the second start meets the same one.
    for (int start = 0; start < 2; ++start) {
        PlayerState player;
        EXPECT_TRUE(player.Load());
        ASSERT_TRUE(player.completed.has_value());
        EXPECT_TRUE(player.completed->empty());
        WriteUnreadableRecord();  // found damaged again at the next start
    }
    EXPECT_TRUE(Logged("[PlayerState] Load null \xE2\x80\x93 regenerating default save."));
    // Two starts but one copy: the bytes are the same each time, so a second copy would add
    // nothing. Otherwise each start with a damaged file would leave another copy behind.
    ASSERT_EQ(KeptAside(), 1);
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        if (entry.path().filename().string().find(".bad-") != std::string::npos) {
            EXPECT_EQ(engine::Files::ReadFile(entry.path()), damaged);
        }
    }

    // A record damaged differently is another copy.
    const auto other = Security::EncryptData(R"({"completed":[]})", Pair(2)).bytes;
    ASSERT_TRUE(
        engine::Files::WriteAtomic(File("LocalPlayer_player.bin"), std::string(other.begin(), other.end())));
    PlayerState player;
    EXPECT_TRUE(player.Load());
    EXPECT_EQ(KeptAside(), 2);
    player.completed = std::vector<CompletedMission>{{"m3", 40}};
    ASSERT_TRUE(Drive(player.Save("mission complete")));
    // Read straight from the device, to show that a save after the damage really replaced the
    // file.
    EXPECT_EQ(DeviceRecord()->completed->at(0).uid, "m3");
}

TEST_F(PlayerStateTest, AnUnreadableCloudValueFallsBackToTheDeviceFile) {
    PlayerState first;
    first.completed = std::vector<CompletedMission>{{"m1", 3}};
    // Saved before the cloud is switched on, so a good device file exists beside the bad cloud
    // value set below.
    ASSERT_TRUE(Drive(first.Save("mission complete")));
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", Security::EncryptData("{}", Pair(3)).bytes));
    PlayerState player;
    ASSERT_TRUE(player.Load());
    // The progress must come from the device file; starting afresh here would lose it.
    EXPECT_EQ(player.completed->at(0).uid, "m1");
}

TEST_F(PlayerStateTest, AnUnreadableCloudValueWithoutDeviceFileIsKeptAsideAndReplaced) {
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    const auto bytes = Security::EncryptData("{}", Pair(3)).bytes;
    ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", bytes));
    PlayerState player;
    EXPECT_TRUE(player.Load());
    // No device file to fall back on this time, so the cloud bytes are saved to disk under their
    // own marker before the cloud value is replaced.
    ASSERT_EQ(KeptAside(".cloud.bad-"), 1);
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        if (entry.path().filename().string().find(".cloud.bad-") != std::string::npos) {
            EXPECT_EQ(engine::Files::ReadFile(entry.path()), std::string(bytes.begin(), bytes.end()));
        }
    }
    // The last value() throws if the cloud holds nothing, which fails the test. The value must now
    // be one that the player's keys can open.
    const engine::CloudKeyValueStore::Bytes fresh = cloud.GetBytes("LocalPlayer_player").value.value();
    EXPECT_TRUE(PlayerState::Decrypt(std::string(fresh.begin(), fresh.end())).has_value());
}

TEST_F(PlayerStateTest, DecryptGivesTheRecordOrNone) {
    PlayerState player;
    player.completed = std::vector<CompletedMission>{{"m1", 3}};
    ASSERT_TRUE(Drive(player.Save("mission complete")));
    const std::optional<std::string> bytes = engine::Files::ReadFile(File("LocalPlayer_player.bin"));
    ASSERT_TRUE(PlayerState::Decrypt(*bytes).has_value());
    EXPECT_FALSE(PlayerState::Decrypt("").has_value());
    // Without its first byte the whole record is shifted, so it must be refused and not read in
    // part.
    EXPECT_FALSE(PlayerState::Decrypt(bytes->substr(1)).has_value());
    EXPECT_TRUE(Logged("Decryption failed: "));
}

TEST_F(PlayerStateTest, DeleteRemovesTheSaveButNotTheList) {
    PlayerState player;
    player.completed = std::vector<CompletedMission>{{"m1", 3}};
    ASSERT_TRUE(Drive(player.Save("mission complete")));
    player.DeleteSave();
    EXPECT_TRUE(Logged("Player Delete initiated!"));
    EXPECT_FALSE(Saver::Exist("player"));
    // The list in memory outlives the file, so a later save could write it again.
    EXPECT_EQ(player.completed->size(), 1u);
}

// Without the product's keys no record reads; that is no reason to put it aside or replace it.
TEST_F(PlayerStateTest, WithoutTheRecordKeysTheRecordIsLeftAsItIs) {
    PlayerState first;
    first.completed = std::vector<CompletedMission>{{"m1", 3}};
    ASSERT_TRUE(Drive(first.Save("mission complete")));
    const std::optional<std::string> saved = engine::Files::ReadFile(File("LocalPlayer_player.bin"));
    // The keys are replaced by empty ones only after the save, so the file on disk is intact and
    // just cannot be opened.
    RecordKeys::Install(RecordKeyRing(), RecordKeyRing(), RecordKeyRing());
    PlayerState player;
    // Load returns false here, unlike for a damaged record, where it returns true with an empty
    // list. Treating missing keys as damage would overwrite good progress.
    EXPECT_FALSE(player.Load());
    EXPECT_TRUE(Logged("[PlayerState] Load failed: the record keys cannot be read"));
    EXPECT_EQ(KeptAside(), 0);
    // The bytes must be the same as before the load: neither moved aside nor replaced by a fresh
    // record.
    EXPECT_EQ(engine::Files::ReadFile(File("LocalPlayer_player.bin")), saved);
}
