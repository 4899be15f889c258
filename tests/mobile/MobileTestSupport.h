#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/kits/LocalAdMediation.h"
#include "engine/kits/LocalAndroidBridge.h"
#include "engine/kits/LocalCloudKeyValueStore.h"
#include "engine/kits/LocalGameServices.h"
#include "engine/kits/LocalHaptics.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"
#include "mobile/MobileDialogs.h"
#include "mobile/MobileServices.h"
#include "session/RecordKeys.h"
#include "session/SaveContext.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

namespace mobile_test {

// The local kits of one device. Devices made on one account folder share its cloud server folder and
// its game-services state, as two phones of one player do; each has its own cloud cache, user data
// folder (device save files) and preferences.
struct Device {
    Device(const std::filesystem::path& account, const std::filesystem::path& device)
        : folder(device),
          games(std::make_shared<engine::LocalGameServices>(account / "games")),
          cloud(std::make_shared<engine::LocalCloudKeyValueStore>(account / "cloud-server",
                                                                  device / "cloud-cache")),
          ads(std::make_shared<engine::LocalAdMediation>()),
          haptics(std::make_shared<engine::LocalHaptics>()),
          android(std::make_shared<engine::LocalAndroidBridge>()) {
        games->Files().SetDefaultPlayers({{"p-ada", "Ada"}, {"p-bob", "Bob"}});
        games->Files().SetDefaultLeaderboards(
            {{"sandbox-small-preset", "Small"}, {"survivor-default-preset", "Survivor"}});
        settings.adsAppKey = "0a1b2c3d4";
        settings.interstitialAdUnitId = "abcdefgh12345678";
    }

    MobileKits Kits() const { return MobileKits{games, cloud, ads, haptics, android, settings}; }

    std::filesystem::path folder;
    std::shared_ptr<engine::LocalGameServices> games;
    std::shared_ptr<engine::LocalCloudKeyValueStore> cloud;
    std::shared_ptr<engine::LocalAdMediation> ads;
    std::shared_ptr<engine::LocalHaptics> haptics;
    std::shared_ptr<engine::LocalAndroidBridge> android;
    MobileKitSettings settings;
};

// Dialogs and overlays the services asked for, in order.
class RecordingDialogs final : public MobileDialogs {
public:
    void ShowAttention(const std::string& message, bool showClose) override {
        calls.push_back("attention:" + message + (showClose ? ":close" : ""));
    }
    void ShowLoadingOverlay(const engine::Ref<engine::ui::RectTransform>&,
                            const std::string& overlay) override {
        calls.push_back("show:" + overlay);
    }
    void HideLoadingOverlay(const engine::Ref<engine::ui::RectTransform>&) override {
        calls.push_back("hide");
    }

    int Count(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;
};

// Each test starts with no services, a fake clock, fresh folders and fixed record keys.
class MobileTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    void SetUp() override {
        ResetAll();
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
        UseDevice(phone);
        RecordKeys::Install(Pair(1), Pair(2), Pair(3));
        MobileDialogs::Install(dialogs);
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
    }
    void TearDown() override {
        ResetAll();
        RecordKeys::Reload();
        engine::Files::SetUserDataPath({});
        engine::Preferences::SetFolder({});
    }

    static void ResetAll() {
        EndServices();
        engine::Time::Reset();
        MobileDialogs::Install(nullptr);
        engine::SceneManager::ClearRegistry();
    }

    // Destroys every object and forgets the services, their templates and hooks.
    static void EndServices() {
        engine::World::Shutdown();
        engine::Scheduler::Reset();
        MobileServices::Reset();
        engine::ObjectTemplates::Clear();
        engine::StartupHooks::Clear();
    }

    static RecordKeyPair Pair(std::uint8_t seed) {
        RecordKeyPair pair;
        for (std::size_t i = 0; i < pair.key.size(); ++i)
            pair.key[i] = static_cast<std::uint8_t>(seed * 31 + i);
        for (std::size_t i = 0; i < pair.iv.size(); ++i)
            pair.iv[i] = static_cast<std::uint8_t>(seed * 13 + i);
        return pair;
    }

    // The device's save files and preferences become the current ones.
    void UseDevice(const Device& device) {
        if (engine::Files::UserDataPath() == device.folder / "data") return;  // keeps unsaved preferences
        engine::Files::SetUserDataPath(device.folder / "data");
        engine::Preferences::SetFolder(device.folder / "prefs");
    }

    // Starts the services on the device's kits the way the app does: after the first scene.
    void Start(const Device& device) {
        UseDevice(device);
        MobileServices::UseKits(device.Kits());
        MobileServices::RegisterTemplate();
        engine::World::Start("Test");
    }

    // Ends the services (and every object) as closing the app does.
    void Stop() {
        EndServices();
        MobileDialogs::Install(dialogs);
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
    }

    void Frame(double seconds = FRAME) {
        clock->Advance(seconds);
        engine::World::Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until the condition holds (at most `limit`); whether it held.
    bool RunUntil(const std::function<bool()>& condition, int limit = 200) {
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return condition();
    }
    // Lets a kit that never answers run into the services' time-out.
    void PassTimeout() {
        Frame(MobileServices::ANSWER_TIMEOUT_SECONDS + 1.0);
        Frames(3);
    }

    // The start-up and sign-in results as "sync:true", "auth:false", in the order raised.
    void RecordResults() {
        _results.push_back(MobileServices::SynchronizationComplete.Subscribe(
            [this](bool ok) { results.push_back(std::string("sync:") + (ok ? "true" : "false")); }));
        _results.push_back(MobileServices::AuthenticationComplete.Subscribe(
            [this](bool ok) { results.push_back(std::string("auth:") + (ok ? "true" : "false")); }));
    }

    // Signs the device's player in on the kit itself, as the platform may do before the game starts.
    void SignInOnKit(Device& device) {
        device.games->Authenticate();
        Frames(3);
    }

    TempFolder temp;
    Device phone{temp / "account", temp / "phone"};
    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::vector<std::string> results;
    test_support::LogRecorder log;

private:
    std::vector<engine::Subscription> _results;
};

}  // namespace mobile_test
