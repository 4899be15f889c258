#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "model/Rand.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/GameStart.h"
#include "session/MenuToGamePayload.h"
#include "session/RecordKeys.h"
#include "session/SessionRecords.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

// The game scene on the headless engine: a fresh user data folder, fixed record keys, the shipped
// catalogue, a manual clock moved one thirtieth of a second per frame, and no window.
class GameSceneTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetEngine();
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
        engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
        engine::Files::SetUserDataPath(temp.Path());
        engine::Preferences::Reset();
        RecordKeys::Install(Pair(1), Pair(2), Pair(3));
        catalogue = CatalogueLoader::Shared();
        ASSERT_NE(catalogue, nullptr);
        SessionRecords::Shared().Reset();
        SessionRecords::Shared().Attach(catalogue.get());
        MenuToGamePayload::Shared().session = nullptr;
        GameScene::Register();
    }
    void TearDown() override {
        WaitForSaves();
        ResetEngine();
        MenuToGamePayload::Shared().session = nullptr;
        SessionRecords::Shared().Reset();
        RecordKeys::Reload();
        engine::Files::SetUserDataPath({});
    }

    static void ResetEngine() {
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::ui::Screen::Reset();
        engine::ui::Tweens::Reset();
        engine::ui::UiInput::Reset();
    }

    // The scene saves without waiting; each save hands over between the main thread and the shared
    // workers, so the main thread is drained and the workers waited for, a few times over.
    static void WaitForSaves() {
        for (int round = 0; round < 3; ++round) {
            engine::Scheduler::Tick();
            engine::ThreadPool::Shared().WaitIdle(std::chrono::seconds(30));
        }
        engine::Scheduler::Tick();
    }

    static RecordKeyPair Pair(std::uint8_t seed) {
        RecordKeyPair pair;
        for (std::size_t i = 0; i < pair.key.size(); ++i)
            pair.key[i] = static_cast<std::uint8_t>(seed * 31 + i);
        for (std::size_t i = 0; i < pair.iv.size(); ++i)
            pair.iv[i] = static_cast<std::uint8_t>(seed * 17 + i);
        return pair;
    }

    // Fills the hand-over as the menu does for a new game of the mission and loads the game scene.
    GameManager* StartMission(const std::string& uid) {
        const Mission* mission = catalogue->MissionFromMissionUID(uid).second;
        EXPECT_NE(mission, nullptr) << uid;
        if (!mission) return nullptr;
        GameStart::ModeChoice choice;
        choice.preset = 10;
        choice.seed = 1234;
        if (!GameStart::PrepareNewGame(SessionRecords::Shared(), *mission, choice)) return nullptr;
        return LoadScene();
    }

    GameManager* LoadScene() {
        engine::SceneManager::LoadScene(GameScene::kName);
        Frame();
        return engine::SceneManager::FindFirst<GameManager>();
    }

    // One frame of a thirtieth of a second.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(1.0 / 30.0);
            engine::World::Frame();
        }
    }

    TempFolder temp;
    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<EntitiesDatabase> catalogue;
    test_support::LogRecorder log;
};
