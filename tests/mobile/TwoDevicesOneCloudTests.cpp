#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"
#include "session/PlayerState.h"
#include "session/Saver.h"
#include "session/UtcTicks.h"

using engine::CloudKeyValueStore;

namespace {

// A phone and a tablet of one player: one cloud account (a shared server folder) and one game-services
// account, a cache, save folder and preferences each. The app runs on one device at a time.
class TwoDevicesTest : public mobile_test::MobileTest {
protected:
    static constexpr std::int64_t MINUTE = 60LL * 10'000'000;  // in record ticks

    // Starts the app on the device; `remembered`: the player signed in there before.
    void Boot(mobile_test::Device& device, bool remembered) {
        Stop();
        UseDevice(device);
        engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, remembered ? "p-ada" : "");
        Start(device);
        ASSERT_TRUE(RunUntil([] { return MobileServices::StartupSynchronizationResult().has_value(); }));
        Frames(4);  // the start-up synchronisation and its merge
    }

    void SignIn() {
        MobileServices::TryAuthenticate();
        ASSERT_TRUE(RunUntil([] { return MobileServices::GameServicesAuthenticated(); }));
    }

    // Runs frames until the task is done; saves finish on a worker, so this waits on wall time too.
    bool Drive(const engine::Task<>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (task.Valid() && !task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return !task.Valid() || task.IsDone();
    }

    bool Synchronize() {
        std::optional<bool> answer;
        MobileServices::TrySynchronize([&](bool ok) { answer = ok; });
        RunUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    }

    // The player record with these missions completed, saved as the game saves it.
    void SaveProgress(PlayerState& player, const std::vector<std::string>& missions) {
        player.completed.emplace();
        for (const std::string& uid : missions) player.completed->push_back({uid, 100});
        ASSERT_TRUE(Drive(player.Save("mission complete")));
    }

    static std::vector<std::string> Missions(const PlayerState& player) {
        std::vector<std::string> uids;
        for (const CompletedMission& mission : player.completed.value_or(std::vector<CompletedMission>{})) {
            uids.push_back(mission.uid);
        }
        return uids;
    }

    // A game in progress saved at the given time.
    void SaveGame(std::int64_t timestamp = 637000000000000000) {
        const std::string fixture = engine::Files::ReadFile(std::filesystem::path(COLONY_FIXTURES_DIR) /
                                                            "records" / "session_state.json")
                                        .value_or("");
        engine::Json::Value record = engine::Json::Parse(fixture).value_or(engine::Json::Value::object());
        record["timestamp"] = timestamp;
        ASSERT_TRUE(Drive(
            Saver::SaveEncryptedAsync(engine::Json::Dump(record), "state", RecordKeys::GamesInProgress())));
    }

    mobile_test::Device tablet{temp / "account", temp / "tablet"};
};

}  // namespace

TEST_F(TwoDevicesTest, ProgressMadeOnOneDeviceAppearsOnTheOther) {
    Boot(phone, false);
    SignIn();
    ASSERT_EQ(MobileServices::PlayerAlias(), "Ada");
    PlayerState onPhone;
    ASSERT_TRUE(onPhone.Load());
    SaveProgress(onPhone, {"m1", "m2"});
    ASSERT_TRUE(Synchronize());

    Boot(tablet, true);
    ASSERT_TRUE(MobileServices::GameServicesAuthenticated());
    PlayerState onTablet;
    ASSERT_TRUE(onTablet.Load());
    EXPECT_EQ(Missions(onTablet), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_FALSE(engine::Files::Exists(Saver::DevicePath("Ada_player")));  // it came through the cloud
}

TEST_F(TwoDevicesTest, ADeletionStaysDeleted) {
    Boot(phone, true);
    SaveGame();
    ASSERT_TRUE(Synchronize());
    ASSERT_TRUE(engine::Files::Exists(Saver::DevicePath("Ada_state")));

    Boot(tablet, true);
    ASSERT_TRUE(Saver::Exist("state"));
    Saver::Delete("state");  // the game ended on the tablet
    ASSERT_TRUE(Synchronize());

    Boot(phone, true);
    EXPECT_FALSE(Saver::Exist("state"));  // neither the cloud value nor the phone's own file brings it back
    EXPECT_FALSE(Saver::LoadDecrypted("state", RecordKeys::GamesInProgress()).has_value());
    EXPECT_TRUE(
        log.Contains("[MobileServices] Device copy removed: the record was deleted on another device"));
    ASSERT_TRUE(Synchronize());
    Boot(tablet, true);
    EXPECT_FALSE(Saver::Exist("state"));
}

TEST_F(TwoDevicesTest, ADeletionElsewhereKeepsWhatThisDeviceChangedMeanwhile) {
    Boot(phone, true);
    SaveGame();
    ASSERT_TRUE(Synchronize());
    Boot(tablet, true);
    phone.cloud->SetNeverAnswer(true);  // the phone goes on playing without reaching the cloud
    Stop();
    UseDevice(phone);
    Start(phone);
    Frames(3);
    SaveGame(637000000000000001);
    Boot(tablet, true);
    Saver::Delete("state");
    ASSERT_TRUE(Synchronize());

    phone.cloud->SetNeverAnswer(false);
    Boot(phone, true);
    EXPECT_TRUE(log.Contains("[MobileServices] 10: deleted in CLOUD, kept deleted"));
    EXPECT_FALSE(Saver::Exist("state"));
    int kept = 0;
    const std::string aside = Saver::DevicePath("Ada_state").filename().string() + ".deleted-";
    for (const auto& entry : std::filesystem::directory_iterator(phone.folder / "data")) {
        kept += entry.path().filename().string().rfind(aside, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(TwoDevicesTest, TheNewerRecordWinsAndWhoeverHoldsTheOlderOneReloads) {
    Boot(phone, true);
    PlayerState onPhone;
    ASSERT_TRUE(onPhone.Load());
    SaveProgress(onPhone, {"m1"});
    ASSERT_TRUE(Synchronize());

    Boot(tablet, true);
    PlayerState onTablet;
    ASSERT_TRUE(onTablet.Load());
    SaveProgress(onTablet, {"m1", "m2"});
    ASSERT_TRUE(Synchronize());

    // The phone's menu is open with the record it loaded before; the tablet's arrives with a sync.
    PlayerState held;
    phone.cloud->SetNeverAnswer(true);
    Stop();
    UseDevice(phone);
    Start(phone);
    Frames(3);
    held.completed = std::vector<CompletedMission>{{"m1", 100}};
    phone.cloud->SetNeverAnswer(false);
    std::vector<std::string> replaced;
    auto reload = MobileServices::CloudValuesReplaced.Subscribe([&](const std::vector<std::string>& keys) {
        replaced = keys;
        for (const std::string& key : keys) {
            if (key == Saver::GetKey(PlayerState::SAVE_NAME, false)) held.Load();
        }
    });
    ASSERT_TRUE(Synchronize());
    EXPECT_NE(std::find(replaced.begin(), replaced.end(), "Ada_player"), replaced.end());
    EXPECT_EQ(Missions(held), (std::vector<std::string>{"m1", "m2"}));
    SaveProgress(held, {"m1", "m2", "m3"});  // the next save builds on the winner
    ASSERT_TRUE(Synchronize());
    Boot(tablet, true);
    PlayerState later;
    ASSERT_TRUE(later.Load());
    EXPECT_EQ(Missions(later), (std::vector<std::string>{"m1", "m2", "m3"}));
}

TEST_F(TwoDevicesTest, ASignedOutCopyAheadOfTheCloudReachesTheSaveConflictCheck) {
    Boot(phone, true);
    PlayerState onPhone;
    ASSERT_TRUE(onPhone.Load());
    SaveProgress(onPhone, {"m1"});
    ASSERT_TRUE(Synchronize());

    // On the tablet the player first plays signed out, then links the game to the cloud.
    Boot(tablet, false);
    ASSERT_EQ(MobileServices::PlayerAlias(), "");
    SimplePlayer signedOut = onPhone.GatherSaveData();
    signedOut.timestamp = UtcTicks::Now() + 3 * MINUTE;
    signedOut.completed = std::vector<CompletedMission>{{"m1", 100}, {"m5", 80}};
    ASSERT_TRUE(Drive(Saver::SaveEncryptedAsync(PlayerState::ToJson(signedOut), PlayerState::SAVE_NAME,
                                                RecordKeys::Player())));
    SignIn();
    ASSERT_TRUE(Synchronize());

    PlayerState signedIn;
    ASSERT_TRUE(signedIn.Load());
    const std::optional<SimplePlayer> localCopy = signedIn.LoadLocalPlayerFile();
    // What the menu's check reads: cloud on, an alias, and the signed-out copy 2 minutes or more ahead.
    EXPECT_TRUE(MobileServices::CloudServicesAvailable());
    EXPECT_EQ(MobileServices::PlayerAlias(), "Ada");
    ASSERT_TRUE(localCopy.has_value());
    ASSERT_TRUE(signedIn.LastLoadedSave.has_value());
    EXPECT_EQ(Missions(signedIn), std::vector<std::string>{"m1"});
    EXPECT_GE(localCopy->timestamp - signedIn.LastLoadedSave->timestamp, 2 * MINUTE);
}

TEST_F(TwoDevicesTest, DamagedKitStateGivesALogLineAndTheSignedOutPath) {
    ASSERT_TRUE(
        engine::Files::WriteAtomic(temp / "account" / "games" / "players.json", "{\"players\": [{\"alias\""));
    UseDevice(phone);
    engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
    RecordResults();
    Start(phone);
    Frames(5);
    PassTimeout();
    EXPECT_EQ(results, (std::vector<std::string>{"auth:false", "auth:false", "sync:false"}));
    EXPECT_TRUE(log.Contains("[GameServices] players.json is damaged"));
    EXPECT_EQ(MobileServices::PlayerAlias(), "");
    EXPECT_EQ(engine::Preferences::GetString(MobileServices::AUTH_PLAYER_ID_KEY), "");
    PlayerState player;  // the game goes on signed out
    EXPECT_TRUE(player.Load());
    EXPECT_TRUE(engine::Files::Exists(Saver::DevicePath("LocalPlayer_player")));
}

TEST_F(TwoDevicesTest, ADamagedCloudValueFallsBackToTheDeviceCopy) {
    Boot(phone, true);
    PlayerState onPhone;
    ASSERT_TRUE(onPhone.Load());
    SaveProgress(onPhone, {"m1"});
    ASSERT_TRUE(Synchronize());
    // Something wrote garbage on the server.
    const auto server = temp / "account" / "cloud-server";
    for (const auto& entry : std::filesystem::directory_iterator(server)) {
        if (entry.path().filename().string().rfind("Ada_player", 0) == 0) {
            ASSERT_TRUE(engine::Files::WriteAtomic(entry.path(), "not a record at all"));
        }
    }
    ASSERT_TRUE(Synchronize());
    PlayerState again;
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(Missions(again), std::vector<std::string>{"m1"});
    EXPECT_TRUE(log.Contains("[Cloud] Decrypted load failed: "));
}
