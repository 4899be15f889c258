/*
 * Checks where the keys for saved records come from and that a failure to read them leaves the
 * player's files alone. The first fixture builds an install folder and a user data folder, points
 * the process-wide paths of engine::Files at them, and tests change the key file, the environment
 * or settings.json before asking RecordKeys again. Reload is the step that makes such a change
 * count. The second fixture runs two user data folders against one cloud folder and passes a
 * player's record back and forth between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "SessionTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Hex.h"
#include "session/PlayerState.h"
#include "session/RecordKeys.h"
#include "session/Saver.h"
#include "session/Security.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// One repeated hex digit makes all bytes of a value alike, so a check can name any index: 'a'
// gives bytes of 0xaa.
std::string Digits(char c, std::size_t n) { return std::string(n, c); }
// A key is 64 hex digits, which is 32 bytes, and an iv is 32 digits, which is 16 bytes.
std::string PairText(char key, char iv) { return Digits(key, 64) + ":" + Digits(iv, 32); }
// The order of the pairs decides their use: the first is for Player, the second for
// GamesInProgress and the third for ModeSettings.
const std::string KEYS = PairText('a', 'b') + ";" + PairText('c', 'd') + ";" + PairText('e', 'f');

// A game installed in `install` (content folder and the key file beside it) and a user data folder.
class RecordKeysTest : public ::testing::Test {
protected:
    // Paths are set before Reload so that nothing read under an earlier test's folders stays in
    // use. Reload does not settle the answer yet: a key file written after it, as in the first
    // test, is still found.
    void SetUp() override {
        fs::create_directories(_install / "content");
        engine::Files::SetContentPath(_install / "content");
        engine::Files::SetUserDataPath(_data.Path());
        RecordKeys::Reload();
    }
    // Runs before the members are destroyed, so both folders still exist here and the environment
    // variable gets its earlier value back afterwards.
    void TearDown() override {
        RecordKeys::Reload();
        engine::Files::SetUserDataPath({});
        engine::Files::SetContentPath({});
    }

    // Binary mode keeps the text byte for byte, and the temporary stream is closed by the end of
    // the statement, so the file is complete on return.
    void WriteKeyFile(const std::string& text) const {
        std::ofstream(_install / "record-keys.txt", std::ios::binary) << text;
    }
    void WriteSettings(const std::string& text) const {
        std::ofstream(_data / "settings.json", std::ios::binary) << text;
    }
    // Every file of the user data folder with what it holds.
    std::map<std::string, std::string> UserData() const {
        // Sorted by path, so two snapshots compare equal whatever order the folder is walked in.
        // Folders get an entry too, which makes even a new empty one show up as a difference.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(_data.Path())) {
            files[entry.path().string()] =
                entry.is_regular_file() ? engine::Files::ReadFile(entry.path()).value_or("?") : "<folder>";
        }
        return files;
    }

    // Unset during the test, whatever the test sets; the value from before comes back afterwards.
    test_support::ScopedVariable _variable{RecordKeys::ENVIRONMENT, std::nullopt};
    TempFolder _install;
    TempFolder _data;
    test_support::LogRecorder _log;
};

}  // namespace

TEST_F(RecordKeysTest, TheKeysComeFromTheFileBesideTheContentAndNothingIsWritten) {
    // The line end after the last pair must not spoil the iv before it.
    WriteKeyFile(KEYS + "\n");
    EXPECT_EQ(RecordKeys::KeyFile(), _install / "record-keys.txt");
    ASSERT_TRUE(RecordKeys::Available());
    EXPECT_EQ(RecordKeys::Player().product->key[0], 0xaa);
    EXPECT_EQ(RecordKeys::Player().product->iv[15], 0xbb);
    EXPECT_EQ(RecordKeys::GamesInProgress().product->key[31], 0xcc);
    EXPECT_EQ(RecordKeys::ModeSettings().product->iv[0], 0xff);
    EXPECT_FALSE(RecordKeys::Player().legacy.has_value());
    EXPECT_TRUE(UserData().empty());
    // The key itself must not reach the log, even when it was read successfully.
    EXPECT_FALSE(_log.Contains(Digits('a', 64)));
}

// Both sources hold well-formed keys, so the bytes tell which one was used: 0x11 comes from the
// variable, where the file would give 0xaa.
TEST_F(RecordKeysTest, TheEnvironmentWinsOverTheFile) {
    WriteKeyFile(KEYS);
    ::setenv(RecordKeys::ENVIRONMENT,
             (PairText('1', '2') + ";" + PairText('3', '4') + ";" + PairText('5', '6')).c_str(), 1);
    RecordKeys::Reload();
    EXPECT_EQ(RecordKeys::Player().product->key[0], 0x11);
    EXPECT_EQ(RecordKeys::ModeSettings().product->iv[0], 0x66);
}

// Keys that cannot be read stop saving; they are never a reason to draw or write others.
TEST_F(RecordKeysTest, KeysThatCannotBeReadAreAnErrorAndNothingIsMadeInstead) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::string> environment;
        // Puts a folder where the key file belongs, so the path exists but cannot be read as a
        // file.
        bool folder = false;
    };
    // The short key has 62 digits, one byte too few. In the malformed variable case the file is
    // good, which shows that a bad variable is an error and does not fall back to the file.
    const Case cases[] = {
        {"no keys anywhere", std::nullopt, std::nullopt},
        {"a malformed file", "not keys", std::nullopt},
        {"two pairs", PairText('a', 'b') + ";" + PairText('c', 'd'), std::nullopt},
        {"a short key",
         Digits('a', 62) + ":" + Digits('b', 32) + ";" + PairText('c', 'd') + ";" + PairText('e', 'f'),
         std::nullopt},
        {"a malformed variable over a good file", KEYS, "secret-but-malformed"},
        {"a file that cannot be read", std::nullopt, std::nullopt, true},
    };
    WriteSettings(R"({"cardList":"kept"})");
    // Taken once before the loop, so a change made by any case also shows in the cases after it.
    const auto before = UserData();
    for (const Case& c : cases) {
        // Clears what the case before left, be it a file or a folder; a missing path is no error
        // for remove_all.
        fs::remove_all(_install / "record-keys.txt");
        if (c.file) WriteKeyFile(*c.file);
        if (c.folder) fs::create_directories(_install / "record-keys.txt");
        if (c.environment) {
            ::setenv(RecordKeys::ENVIRONMENT, c.environment->c_str(), 1);
        } else {
            ::unsetenv(RecordKeys::ENVIRONMENT);
        }
        RecordKeys::Reload();
        EXPECT_FALSE(RecordKeys::Available()) << c.what;
        EXPECT_FALSE(RecordKeys::Player().product.has_value()) << c.what;
        // Without a product key, encryption has to fail rather than return text that could be
        // saved.
        EXPECT_FALSE(Security::EncryptData("{}", RecordKeys::Player())) << c.what;
        EXPECT_EQ(UserData(), before) << c.what;
        if (c.file) {
            EXPECT_EQ(engine::Files::ReadFile(_install / "record-keys.txt"), c.file) << c.what;
        }
    }
    // Six cases give six errors in total, although each case asks for the keys several times.
    EXPECT_EQ(_log.Errors(), 6);
    EXPECT_FALSE(_log.Contains("secret-but-malformed"));
}

// Older builds kept a pair per install in settings.json: each pair that is there is still read, one
// missing or malformed pair costs only itself, and the file is never written, whatever it holds.
TEST_F(RecordKeysTest, EarlierPerInstallKeysAreReadFromTheSettingsAndNeverWritten) {
    WriteKeyFile(KEYS);
    // The player pair has full lengths, the state pair has one byte for each value and is too
    // short, and no third pair is present. So one legacy pair is expected, while the product keys
    // still come from the key file.
    const std::string settings = R"({"recordKeys":{"player":{"key":")" + Digits('7', 64) + R"(","iv":")" +
                                 Digits('8', 32) + R"("},"state":{"key":"00","iv":"11"}},"other":1})";
    WriteSettings(settings);
    RecordKeys::Reload();
    ASSERT_TRUE(RecordKeys::Player().legacy.has_value());
    EXPECT_EQ(RecordKeys::Player().legacy->key[0], 0x77);
    EXPECT_EQ(RecordKeys::Player().legacy->iv[0], 0x88);
    EXPECT_FALSE(RecordKeys::GamesInProgress().legacy.has_value());
    EXPECT_FALSE(RecordKeys::ModeSettings().legacy.has_value());
    EXPECT_TRUE(RecordKeys::Available());
    EXPECT_EQ(engine::Files::ReadFile(_data / "settings.json"), settings);
    // One entry means settings.json is still alone: no copy or temporary file was left beside it.
    EXPECT_EQ(UserData().size(), 1u);
    EXPECT_FALSE(_log.Contains(Digits('7', 64)));

    // A settings file that cannot be read is not taken for a missing one and is never replaced.
    fs::remove(_data / "settings.json");
    fs::create_directories(_data / "settings.json");
    RecordKeys::Reload();
    EXPECT_TRUE(RecordKeys::Available());
    EXPECT_FALSE(RecordKeys::Player().legacy.has_value());
    EXPECT_TRUE(fs::is_directory(_data / "settings.json"));
}

namespace {

// Two devices (two user data folders) of one player, sharing one cloud folder, each with its own
// install of the same game.
class TwoDevicesTest : public SessionTest {
protected:
    struct Device {
        fs::path data;
        std::unique_ptr<engine::LocalCloudKeyValueStore> cloud;
    };

    void SetUp() override {
        SessionTest::SetUp();
        fs::create_directories(temp / "install" / "content");
        // Both devices read this one key file, so what one encrypts the other can decrypt.
        std::ofstream(temp / "install" / "record-keys.txt") << KEYS;
        engine::Files::SetContentPath(temp / "install" / "content");
        for (const char* name : {"first", "second"}) {
            // The first path is the shared cloud folder, the second the device's own, so records
            // cross over only through Synchronize.
            _devices.push_back(Device{temp / name, std::make_unique<engine::LocalCloudKeyValueStore>(
                                                       temp / "cloud-server", temp / name / "cloud")});
        }
        context->cloud = true;
    }
    void TearDown() override {
        engine::Files::SetContentPath({});
        SessionTest::TearDown();
    }

    // Starts the game on a device: its folders, its cloud store and the keys as a start reads them.
    void StartOn(std::size_t device) {
        // The user data path has to change before Reload, because legacy keys are looked up in
        // that folder's settings.json.
        engine::Files::SetUserDataPath(_devices[device].data);
        context->store = _devices[device].cloud.get();
        RecordKeys::Reload();
    }
    // Completion arrives through a callback, so the scheduler is ticked until it comes, at most
    // 100 times; false means it did not come in that time.
    bool Synchronize(std::size_t device) {
        bool done = false;
        _devices[device].cloud->Synchronize([&](const engine::CloudKeyValueStore::Status&) { done = true; });
        for (int frame = 0; frame < 100 && !done; ++frame) engine::Scheduler::Tick();
        return done;
    }

    std::vector<Device> _devices;
};

}  // namespace

TEST_F(TwoDevicesTest, EachDeviceReadsTheRecordsTheOtherSaved) {
    StartOn(0);
    PlayerState first;
    ASSERT_TRUE(first.Load());
    first.completed = std::vector<CompletedMission>{{"moon-01", 120}};
    ASSERT_TRUE(Drive(first.Save("mission complete")));
    ASSERT_TRUE(Synchronize(0));

    StartOn(1);
    // Synchronizing comes before Load, since this device's own folder has no record of the mission
    // yet.
    ASSERT_TRUE(Synchronize(1));
    PlayerState second;
    ASSERT_TRUE(second.Load());
    ASSERT_EQ(second.completed->size(), 1u);
    EXPECT_EQ(second.completed->at(0).uid, "moon-01");
    second.completed->push_back({"moon-02", 80});
    ASSERT_TRUE(Drive(second.Save("mission complete")));
    ASSERT_TRUE(Synchronize(1));

    StartOn(0);
    ASSERT_TRUE(Synchronize(0));
    PlayerState again;
    ASSERT_TRUE(again.Load());
    // Both missions are there: moon-01 saved here and moon-02 added on the second device.
    EXPECT_EQ(again.completed->size(), 2u);
    EXPECT_FALSE(Logged("Decrypted load failed"));
}
