/*
 * Checks how records are encrypted and kept under the player's key, in a device file and, when the
 * fake platform offers one, in a cloud store too. A test starts with an empty data folder and no
 * cloud. UseCloud switches the cloud on, so a save made before that call reaches the device alone.
 * Loads prefer the cloud value and fall back to the device file. Asynchronous saves finish while
 * Drive runs frames, and their failures show in the log or through SaveFailed, not in the task.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SessionTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/SafeFileName.h"
#include "session/Saver.h"
#include "session/Security.h"

namespace fs = std::filesystem;

namespace {

// The helpers default to the record "player" and Pair(1), the first pair SetUp installs. Pairs
// with other seeds have other bytes, so a test uses them to stand for a wrong or an earlier key.
class SaverTest : public SessionTest {
protected:
    // True means that the task finished within the cap, not that a copy was written: a save whose
    // cloud write fails still returns true here. Tests that care about success check the files,
    // the log or SaveFailed as well.
    bool SaveAndWait(const std::string& content, const std::string& name = "player") {
        return Drive(Saver::SaveEncryptedAsync(content, name, Pair(1)));
    }
    std::optional<std::string> Load(const std::string& name = "player") {
        return Saver::LoadDecrypted(name, Pair(1));
    }
    // Gives the bytes a save of this text would store, for planting records or comparing them. The
    // comparisons hold because encrypting the same text with the same pair gives the same bytes.
    static engine::CloudKeyValueStore::Bytes Encrypted(const std::string& text, const RecordKeyPair& pair) {
        return Security::EncryptData(text, pair).bytes;
    }
};

}  // namespace

// The key holds the alias as it is, while the file name is the encoded key plus ".bin". An empty
// alias or the forced flag gives the owner "LocalPlayer".
TEST_F(SaverTest, KeysAndDeviceFilesFollowTheOwner) {
    struct Case {
        std::string alias;
        bool forceLocalPlayer;
        std::string key;
        std::string file;
    };
    // For the alias "a/b" the slash stays in the key but becomes %2F in the file name, so it
    // cannot open a subfolder. The alias ".." becomes %2E%2E, so it cannot climb to the parent.
    const Case cases[] = {
        {"", false, "LocalPlayer_player", "LocalPlayer_player.bin"},
        {"Ann", false, "Ann_player", "Ann_player.bin"},
        {"Ann", true, "LocalPlayer_player", "LocalPlayer_player.bin"},
        {"", true, "LocalPlayer_player", "LocalPlayer_player.bin"},
        {"a/b", false, "a/b_player", "a%2Fb_player.bin"},
        {"..", false, ".._player", "%2E%2E_player.bin"},
    };
    for (const Case& c : cases) {
        context->alias = c.alias;
        EXPECT_EQ(Saver::GetKey("player", c.forceLocalPlayer), c.key) << c.alias;
        // DevicePath takes the finished key from GetKey, not the bare record name; the owner is
        // already part of it.
        EXPECT_EQ(Saver::DevicePath(c.key), File(c.file)) << c.alias;
    }
}

TEST_F(SaverTest, AnAliasWithPathCharactersStaysInsideTheFolderAndRawInTheCloudKey) {
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    context->alias = "../x/y";
    ASSERT_TRUE(SaveAndWait("{\"v\":1}"));
    EXPECT_TRUE(fs::exists(File("%2E%2E%2Fx%2Fy_player.bin")));
    // The cloud store keeps its folders under the same temporary folder, so this walk covers its
    // files as well as the device file.
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos) << entry.path();
    }
    EXPECT_EQ(cloud.GetBytes("../x/y_player").value, Encrypted("{\"v\":1}", Pair(1)));
    EXPECT_EQ(Load(), "{\"v\":1}");
}

TEST_F(SaverTest, WithoutCloudASaveWritesTheDeviceFileOnlyAndReadsItBack) {
    ASSERT_TRUE(SaveAndWait("{\"a\":1}"));
    EXPECT_TRUE(Saver::Exist("player"));
    EXPECT_EQ(Load(), "{\"a\":1}");
    EXPECT_TRUE(Logged("[Local] Save successful: " + File("LocalPlayer_player.bin").string()));
    // No line with the cloud tag at all, so a missing cloud is skipped quietly and not reported as
    // a failure.
    EXPECT_FALSE(Logged("[Cloud]"));
}

// Equal bytes from two saves rule out a random part in the encryption. The other tests rely on
// this when they compare stored bytes with Encrypted.
TEST_F(SaverTest, TheSameContentGivesTheSameBytesOnDeviceAndInTheCloud) {
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    ASSERT_TRUE(SaveAndWait("same"));
    const std::optional<std::string> first = engine::Files::ReadFile(File("LocalPlayer_player.bin"));
    ASSERT_TRUE(SaveAndWait("same"));
    EXPECT_EQ(engine::Files::ReadFile(File("LocalPlayer_player.bin")), first);
    const auto value = cloud.GetBytes("LocalPlayer_player").value;
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::string(value->begin(), value->end()), *first);
    // The escapes are the UTF-8 bytes of the curly quotation marks around the key; the log text
    // must match them byte for byte.
    EXPECT_TRUE(Logged("[Cloud] Save successful for key \xE2\x80\x9CLocalPlayer_player\xE2\x80\x9D"));
}

TEST_F(SaverTest, ASignedInSaveAsksForASynchronisation) {
    UseCloud();
    // The fake context starts signed out, so this must be set before the save. The counter then
    // shows exactly one request for one save.
    context->authenticated = true;
    ASSERT_TRUE(SaveAndWait("x"));
    EXPECT_EQ(context->synchronizations, 1);
}

TEST_F(SaverTest, LoadsFallBackToTheDeviceFile) {
    enum class Cloud { Unavailable, Empty, Undecryptable, Failing };
    // Each pass writes the device copy while the cloud is still off, then puts the cloud into one
    // bad state. The load must give the device copy in all four.
    for (Cloud cloudCase : {Cloud::Unavailable, Cloud::Empty, Cloud::Undecryptable, Cloud::Failing}) {
        ASSERT_TRUE(SaveAndWait("device copy"));
        if (cloudCase != Cloud::Unavailable) {
            engine::LocalCloudKeyValueStore& cloud = UseCloud();
            if (cloudCase == Cloud::Undecryptable) {
                // The value is well formed but made with Pair(3), so loading it with Pair(1) fails
                // and the fallback has to take over.
                ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", Encrypted("x", Pair(3))));
            } else if (cloudCase == Cloud::Empty) {
                // The key exists here but its value has no bytes, which must count as nothing
                // saved, not as an empty record.
                ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", {}));
            } else {
                cloud.SetFailing(true);
            }
        }
        EXPECT_TRUE(Saver::Exist("player"));
        EXPECT_EQ(Load(), "device copy") << static_cast<int>(cloudCase);
        // Without this the next pass would save "device copy" to the cloud as well, and the load
        // could no longer tell which copy it came from.
        context->cloud = false;
    }
    EXPECT_TRUE(Logged("[Cloud] Decrypted load failed: "));
}

TEST_F(SaverTest, AReadableCloudValueWinsOverTheDeviceFile) {
    // Saved before the cloud is switched on, so the two places hold different texts and the result
    // shows which one was read.
    ASSERT_TRUE(SaveAndWait("device copy"));
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", Encrypted("cloud copy", Pair(1))));
    EXPECT_EQ(Load(), "cloud copy");
}

TEST_F(SaverTest, ADeviceFileOfAnotherKeyPairOrTruncatedReadsAsNone) {
    ASSERT_TRUE(SaveAndWait(std::string(100, 'x')));
    EXPECT_FALSE(Saver::LoadLocalCopy("player", Pair(3), false).has_value());
    EXPECT_TRUE(Logged("[Local] Decrypted load failed: "));

    const fs::path path = File("LocalPlayer_player.bin");
    // Cutting five bytes off the end leaves a file that is there but cannot be decrypted. That
    // reads as none, as does the empty file further down; neither may throw.
    fs::resize_file(path, fs::file_size(path) - 5);
    EXPECT_FALSE(Load().has_value());
    fs::resize_file(path, 0);
    EXPECT_FALSE(Load().has_value());
}

TEST_F(SaverTest, NothingSavedLoadsAsNoneWithoutAnError) {
    EXPECT_FALSE(Saver::Exist("player"));
    EXPECT_FALSE(Load().has_value());
    // A first start has no record, which is normal, so the log must stay free of any failure line.
    EXPECT_FALSE(Logged("failed"));
}

TEST_F(SaverTest, OverlappingSavesOfOneKeyEndWithTheLastOneAskedFor) {
    for (int round = 0; round < 20; ++round) {
        // The first save carries 20000 letters and the second only a few, so the first has more to
        // encrypt and write and could finish last. The order of the calls must decide, not the
        // order of finishing. Twenty rounds give the workers many chances to overlap differently.
        engine::Task<> first = Saver::SaveEncryptedAsync(std::string(20000, 'a'), "state", Pair(2));
        engine::Task<> second = Saver::SaveEncryptedAsync("last " + std::to_string(round), "state", Pair(2));
        ASSERT_TRUE(Drive(first));
        ASSERT_TRUE(Drive(second));
        EXPECT_EQ(Saver::LoadDecrypted("state", Pair(2)), "last " + std::to_string(round));
    }
}

TEST_F(SaverTest, ADeleteAfterAPendingWriteIsNotUndoneByIt) {
    UseCloud();
    ASSERT_TRUE(SaveAndWait("old"));
    for (int round = 0; round < 20; ++round) {
        engine::Task<> pending = Saver::SaveEncryptedAsync("pending", "player", Pair(1));
        // The delete runs while the write may still be waiting or under way. The pending task must
        // still finish, since Drive waits for it, but it must not bring the record back on the
        // device or in the cloud.
        Saver::Delete("player");
        ASSERT_TRUE(Drive(pending));
        EXPECT_FALSE(Saver::Exist("player")) << round;
        EXPECT_FALSE(fs::exists(File("LocalPlayer_player.bin"))) << round;
    }
    EXPECT_TRUE(Logged("[Cloud] Delete successful for key \xE2\x80\x9CLocalPlayer_player\xE2\x80\x9D"));
    EXPECT_TRUE(Logged("[Local] Delete successful: LocalPlayer_player.bin"));
}

TEST_F(SaverTest, DeleteLeavesThePlainCopy) {
    ASSERT_TRUE(SaveAndWait("x"));
    engine::Task<std::string> copy = Saver::SaveToJsonAsync("{\"plain\":true}", "player");
    ASSERT_TRUE(Drive(copy));
    // The task's result is the path of the plain copy, which shares the stem of the encrypted file
    // but ends in ".json".
    EXPECT_EQ(copy.Result(), File("LocalPlayer_player.json").string());
    Saver::Delete("player");
    EXPECT_FALSE(Saver::Exist("player"));
    EXPECT_EQ(engine::Files::ReadFile(File("LocalPlayer_player.json")), "{\"plain\":true}");
}

TEST_F(SaverTest, ThePlainCopyOfAForcedSaveStillUsesTheOwnersKey) {
    context->alias = "Ann";
    // The last argument forces the owner to "LocalPlayer", although the context has the alias
    // "Ann". SaveToJsonAsync takes no such flag, so its copy goes to Ann_state.json.
    ASSERT_TRUE(Saver::ForceSaveAll("forced", "state", Pair(2), true));
    EXPECT_TRUE(fs::exists(File("LocalPlayer_state.bin")));
    engine::Task<std::string> copy = Saver::SaveToJsonAsync("{}", "state");
    ASSERT_TRUE(Drive(copy));
    EXPECT_EQ(copy.Result(), File("Ann_state.json").string());
    EXPECT_EQ(Saver::LoadLocalCopy("state", Pair(2), true), "forced");
}

TEST_F(SaverTest, AForcedSaveReportsACloudFailureButKeepsTheDeviceCopy) {
    UseCloud().SetFailing(true);
    // A forced save gives its outcome at once, without Drive. One failed copy makes the whole
    // result false, yet the device copy is written and can be read back.
    Saver::Result result = Saver::ForceSaveAll("forced", "player", Pair(1), false);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cloud"), std::string::npos);
    EXPECT_EQ(Saver::LoadLocalCopy("player", Pair(1), false), "forced");
}

TEST_F(SaverTest, AFailedCloudWriteStillWritesTheDeviceCopy) {
    UseCloud().SetFailing(true);
    ASSERT_TRUE(SaveAndWait("kept"));
    EXPECT_TRUE(Logged("[Cloud] Encrypted save failed: "));
    EXPECT_EQ(Saver::LoadLocalCopy("player", Pair(1), false), "kept");
}

TEST_F(SaverTest, ASaveThatMissesACopyIsAnnouncedWithItsKey) {
    std::vector<std::string> failed;
    // The handler writes to the vector by reference, so the vector is declared first and outlives
    // the subscription.
    engine::Subscription listening =
        Saver::SaveFailed.Subscribe([&failed](const std::string& key) { failed.push_back(key); });
    ASSERT_TRUE(SaveAndWait("fine"));
    EXPECT_TRUE(failed.empty());
    UseCloud().SetFailing(true);
    ASSERT_TRUE(SaveAndWait("cloud lost", "state"));
    EXPECT_EQ(failed, (std::vector<std::string>{"LocalPlayer_state"}));
    // With the cloud working again, the next announcement can only come from the device write.
    cloudStore->SetFailing(false);
    // A folder where the device file goes: it cannot be written.
    fs::remove(File("LocalPlayer_player.bin"));
    // The inner folder keeps the blocking folder from being empty, so a plain remove could not
    // clear it out of the way either.
    fs::create_directories(File("LocalPlayer_player.bin") / "in the way");
    ASSERT_TRUE(SaveAndWait("device lost"));
    EXPECT_EQ(failed, (std::vector<std::string>{"LocalPlayer_state", "LocalPlayer_player"}));
}

TEST_F(SaverTest, KeepAsideCopiesTheDeviceFile) {
    // With no device file there is nothing to copy, so no path comes back.
    EXPECT_FALSE(Saver::KeepAside("player", false).has_value());
    ASSERT_TRUE(SaveAndWait("damaged?"));
    std::optional<fs::path> aside = Saver::KeepAside("player", false);
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(engine::Files::ReadFile(*aside), engine::Files::ReadFile(File("LocalPlayer_player.bin")));
}

// A record written with the pair an older build drew for this install reads, and is then encrypted
// again with the product's pair where it lies (device file and cloud value alike).
TEST_F(SaverTest, RecordsOfTheEarlierPerInstallPairAreReadAndEncryptedAgain) {
    // The ring holds Pair(1) as the product's pair and Pair(9) as the earlier one. The record is
    // planted with Pair(9), so the first pair cannot open it.
    RecordKeyRing keys(Pair(1));
    keys.legacy = Pair(9);
    const std::string record = R"({"completed":[]})";
    const auto old = Encrypted(record, Pair(9));
    ASSERT_TRUE(
        engine::Files::WriteAtomic(File("LocalPlayer_player.bin"), std::string(old.begin(), old.end())));
    EXPECT_EQ(Saver::LoadLocalCopy("player", keys, false), record);
    // Pair(9) is not passed this time, so the read succeeds only because the load before it
    // rewrote the file with Pair(1).
    EXPECT_EQ(Saver::LoadLocalCopy("player", Pair(1), false), record);
    EXPECT_TRUE(Logged("[Local] Record encrypted again with the product keys"));

    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", old));
    EXPECT_EQ(Saver::LoadDecrypted("player", keys), record);
    // Comparing whole values works because encryption is repeatable: the cloud must now hold
    // exactly what a save with Pair(1) would have put there.
    EXPECT_EQ(cloud.GetBytes("LocalPlayer_player").value, Encrypted(record, Pair(1)));
    EXPECT_EQ(Saver::LoadDecrypted("player", Pair(1)), record);

    // Neither pair: unreadable, and nothing is touched.
    const auto other = Encrypted(record, Pair(5));
    ASSERT_TRUE(cloud.SetBytes("LocalPlayer_player", other));
    ASSERT_TRUE(
        engine::Files::WriteAtomic(File("LocalPlayer_player.bin"), std::string(other.begin(), other.end())));
    // Both places now hold a Pair(5) record. The load gives none and must leave the bytes as they
    // were, so that a record it cannot read is not overwritten.
    EXPECT_EQ(Saver::LoadDecrypted("player", keys), std::nullopt);
    EXPECT_EQ(cloud.GetBytes("LocalPlayer_player").value, other);
    EXPECT_EQ(engine::Files::ReadFile(File("LocalPlayer_player.bin")),
              std::string(other.begin(), other.end()));
}

TEST_F(SaverTest, WithoutTheProductKeysNothingIsSaved) {
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    // This ring has an earlier pair but no product pair. The earlier pair is for reading, so a
    // save must refuse rather than fall back to it.
    RecordKeyRing none;
    none.legacy = Pair(9);
    // The task still finishes although neither copy is written; the refusal shows in the two log
    // lines, and in the false result of ForceSaveAll.
    EXPECT_TRUE(Drive(Saver::SaveEncryptedAsync("{}", "player", none)));
    EXPECT_TRUE(Logged("[Cloud] Encrypted save failed: the record keys cannot be read"));
    EXPECT_TRUE(Logged("[Local] Encrypted save failed: the record keys cannot be read"));
    EXPECT_FALSE(Saver::ForceSaveAll("{}", "player", none, false));
    EXPECT_FALSE(fs::exists(File("LocalPlayer_player.bin")));
    EXPECT_FALSE(cloud.GetBytes("LocalPlayer_player").value.has_value());
}

namespace {

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

// Each byte of a non-ASCII alias takes three characters in a file name; 26 CJK letters made every
// device save fail on the file-name limit.
TEST_F(SaverTest, ALongNonAsciiAliasStillSavesUnderAShortFileName) {
    // Each letter is three bytes and each byte becomes three characters, so the alias alone takes
    // 26 * 3 * 3 = 234. With "_player" and ".bin" the unshortened name would have 245.
    context->alias = Repeated("\xE7\x8E\xA9", 26);
    ASSERT_TRUE(SaveAndWait("{\"a\":1}"));
    ASSERT_TRUE(Drive(Saver::SaveToJsonAsync("{\"a\":1}", "player")));
    EXPECT_FALSE(Logged("failed"));
    EXPECT_TRUE(Saver::Exist("player"));
    EXPECT_EQ(Load(), "{\"a\":1}");
    const fs::path device = Saver::DevicePath(Saver::GetKey("player", false));
    EXPECT_TRUE(fs::exists(device));
    // The limit applies to the stem, and the 4 is the length of ".bin".
    EXPECT_LE(device.filename().string().size(), Saver::MAX_FILE_STEM + 4);
    EXPECT_NE(Saver::DevicePath(Saver::GetKey("state", false)), device);  // still one file per key
    Saver::Delete("player");
    EXPECT_FALSE(Saver::Exist("player"));
}

// A name of up to about 230 characters worked before names were shortened: such a record still reads.
TEST_F(SaverTest, ARecordUnderTheEarlierLongFileNameStillReads) {
    context->alias = Repeated("\xC3\xA9", 30);  // 30 letters é: 180 characters encoded
    const std::string key = Saver::GetKey("player", false);
    const fs::path earlier = File(engine::SafeFileName::Encode(key) + ".bin");
    // Makes sure that this key really is shortened. Otherwise both paths would be the same and the
    // test would show nothing.
    ASSERT_NE(earlier, Saver::DevicePath(key));
    const auto bytes = Encrypted("{\"old\":1}", Pair(1));
    ASSERT_TRUE(engine::Files::WriteAtomic(earlier, std::string(bytes.begin(), bytes.end())));
    EXPECT_TRUE(Saver::Exist("player"));
    EXPECT_EQ(Load(), "{\"old\":1}");
    // The record has moved to the short name and the long one is gone, so one file is left for the
    // key.
    EXPECT_TRUE(fs::exists(Saver::DevicePath(key)));
    EXPECT_FALSE(fs::exists(earlier));

    // Puts the long name back beside the short one, to give Delete both files to remove.
    ASSERT_TRUE(engine::Files::WriteAtomic(earlier, std::string(bytes.begin(), bytes.end())));
    Saver::Delete("player");  // both names go, so the earlier one cannot come back
    EXPECT_FALSE(Saver::Exist("player"));
    EXPECT_FALSE(fs::exists(earlier));
}

// Aliases name people and log lines reach bug reports: every line about a signed-in player's record
// shows "<player>" instead, successes and failures alike.
TEST_F(SaverTest, NoLogLineShowsTheSignedInPlayersAlias) {
    const std::string alias = "Ann Lee";
    context->alias = alias;
    engine::LocalCloudKeyValueStore& cloud = UseCloud();
    ASSERT_TRUE(SaveAndWait("{\"a\":1}"));
    ASSERT_TRUE(Drive(Saver::SaveToJsonAsync("{}", "player")));
    EXPECT_TRUE(Load().has_value());
    // Replaces the good cloud value with one that Pair(1) cannot open, so that the lines about
    // damaged cloud records are logged as well.
    ASSERT_TRUE(cloud.SetBytes(Saver::GetKey("player", false), Encrypted("x", Pair(3))));
    EXPECT_TRUE(Saver::KeepAside("player", false).has_value());
    EXPECT_TRUE(Load().has_value());  // the cloud value fails, the device file reads
    Saver::Delete("player");
    // This has to follow the delete: while the device file exists, no folder can be made at its
    // path.
    fs::create_directories(Saver::DevicePath(Saver::GetKey("player", false)));  // a write that fails
    EXPECT_TRUE(Drive(Saver::SaveEncryptedAsync("{}", "player", Pair(1), true)));
    EXPECT_FALSE(Saver::ForceSaveAll("{}", "player", Pair(1), false));

    EXPECT_TRUE(Logged("[Local] Save successful: " + File("<player>_player.bin").string()));
    EXPECT_TRUE(Logged("[Cloud] Save successful for key \xE2\x80\x9C<player>_player\xE2\x80\x9D"));
    EXPECT_TRUE(Logged("[Local] Encrypted save failed: "));
    EXPECT_TRUE(Logged("[Local] Damaged record kept aside: <player>_player.bin.cloud.bad-"));
    // Runs last, over the lines of every step above. The encoded alias is looked for too, because
    // file paths show the name in that form.
    for (const std::string& line : LoggedLines()) {
        EXPECT_EQ(line.find(alias), std::string::npos) << line;
        EXPECT_EQ(line.find(engine::SafeFileName::Encode(alias)), std::string::npos) << line;
    }
}
