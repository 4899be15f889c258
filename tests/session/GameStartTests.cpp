/*
 * Exercises the flows that take a player from the menu into a game and back: preparing a new,
 * continued or restarted game, then restarting or moving on through the menu scene. The prepare
 * calls are checked straight away by what they return, what lands in the session records and what
 * the shared payload points at. The initiate calls are checked after pumping frames, through a
 * fake menu, the active scene or the log. The fixture resets the process-wide state around each
 * test: world, scene registry, clock, preferences folder and payload. The preset tables are
 * checked at the end without it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "SessionTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "session/ChecklistProgress.h"
#include "session/GameStart.h"
#include "session/MenuEntry.h"
#include "session/MenuToGamePayload.h"
#include "session/ModePresets.h"
#include "session/SessionRecords.h"

namespace {

// Loaded on the first call and kept for the whole process, so mission addresses can be compared
// between calls. The tests share one mutable database, so a change such as the override tileset
// isn't undone by this fixture.
std::shared_ptr<EntitiesDatabase> Catalogue() {
    static std::shared_ptr<EntitiesDatabase> db = [] {
        auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
        return std::shared_ptr<EntitiesDatabase>(std::move(result.database));
    }();
    return db;
}

// The menu controller as the flows see it: what it was asked to start.
class FakeMenu : public engine::Component, public MenuEntry {
public:
    void StartWithLevel(const Mission& mission, bool requireConfirmation) override {
        // Keeps the address rather than a copy, so a test can check that it was handed the
        // catalogue's own mission.
        started = &mission;
        confirmation = requireConfirmation;
    }
    void RestartWithLevel(const Mission& mission) override { restarted = &mission; }

    const Mission* started = nullptr;
    const Mission* restarted = nullptr;
    // Starts as true so that a later false can only come from a StartWithLevel call.
    bool confirmation = true;
};

class GameStartTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Preferences::SetFolder(temp.Path());
        // Game time now moves only when Frames advances this clock.
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
        db = Catalogue();
        // A fatal failure here makes GoogleTest skip the test body, so no test dereferences a null
        // catalogue; TearDown still runs.
        ASSERT_NE(db, nullptr);
        records.Attach(db.get());
        MenuToGamePayload::Shared().session = nullptr;
        // An empty builder is enough: the flows can make the game scene active without building a
        // real game.
        engine::SceneManager::Register(GameStart::GAME_SCENE, [](engine::Scene&) {});
    }
    void TearDown() override {
        // A new game starts its saves without waiting: let them end before the keys and folder go.
        for (int round = 0; round < 3; ++round) {
            // Ticks and waits alternate because finished pool work may need another tick, which
            // may in turn queue more work.
            engine::Scheduler::Tick();
            engine::ThreadPool::Shared().WaitIdle(std::chrono::seconds(30));
        }
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Time::Reset();
        engine::Preferences::Reset();
        // The payload outlives the fixture, while the session it points at may sit in this
        // fixture's records.
        MenuToGamePayload::Shared().session = nullptr;
        SessionTest::TearDown();
    }

    // The uid must exist in the catalogue, as the lookup result is dereferenced unchecked.
    const Mission& MissionOf(const std::string& uid) const { return *db->MissionFromMissionUID(uid).second; }

    // A menu scene, with or without its controller; the flows find it there after loading it.
    void RegisterMenu(bool withController) {
        // The builder runs when the scene is loaded, not here, so menu stays null until a flow
        // gets there. It captures this, which is why TearDown must clear the registry before the
        // fixture dies.
        engine::SceneManager::Register(GameStart::MENU_SCENE, [this, withController](engine::Scene& scene) {
            if (withController) menu = &scene.CreateObject("Menu").AddComponent<FakeMenu>();
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame so that the frame sees the new time; Frames(4)
            // covers 4/30, about 0.13 seconds.
            clock->Advance(1.0 / 30.0);
            engine::World::Frame();
        }
    }

    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<EntitiesDatabase> db;
    SessionRecords records;
    FakeMenu* menu = nullptr;
};

}  // namespace

TEST_F(GameStartTest, ANewCampaignGameReadsTheLevelHandsItOverAndWipesTheChecklistProgress) {
    const Mission& mission = MissionOf("moon-01");
    // Recorded beforehand, so the last check fails if preparing the game leaves old progress in
    // place.
    ChecklistProgress::Record(ChecklistProgress::StartedKey("moon-01", 0));
    SessionState* state = GameStart::PrepareNewGame(records, mission, {});
    ASSERT_EQ(state, &records.campaignState);
    EXPECT_EQ(MenuToGamePayload::Shared().session, state);
    EXPECT_EQ(state->mission, &mission);
    ASSERT_TRUE(state->surfaceState.has_value());
    EXPECT_FALSE(ChecklistProgress::IsRecorded(ChecklistProgress::StartedKey("moon-01", 0)));
}

TEST_F(GameStartTest, AnUnreadableLevelStartsNothing) {
    // A copy, because breaking the level text in place would spoil the shared catalogue for later
    // tests.
    Mission broken = MissionOf("moon-01");
    broken.level.text = "{ not a level";
    EXPECT_EQ(GameStart::PrepareNewGame(records, broken, {}), nullptr);
    EXPECT_EQ(MenuToGamePayload::Shared().session, nullptr);
    EXPECT_FALSE(records.campaignState.surfaceState.has_value());
}

TEST_F(GameStartTest, AGeneratedGameTakesThePresetAndARestartMakesTheSameMapAgain) {
    const Mission& sandbox = *db->sandboxModeMission;
    GameStart::ModeChoice choice;
    choice.preset = ModePresets::SANDBOX_MEDIUM;
    choice.seed = 4242;
    choice.tileset = db->GetMissionSetFromName("$MissionSet_Mars");
    SessionState* state = GameStart::PrepareNewGame(records, sandbox, choice);
    ASSERT_EQ(state, &records.sandboxState);
    EXPECT_EQ(records.sandbox.mapPreset, ModePresets::SANDBOX_MEDIUM);
    EXPECT_EQ(records.sandbox.turnsCount, 60);
    EXPECT_EQ(records.sandbox.leaderboardId, "sandbox-medium-preset");
    EXPECT_EQ(records.sandbox.seed, 4242);
    EXPECT_EQ(db->overrideTileset, choice.tileset);
    ASSERT_TRUE(state->surfaceState.has_value());
    // Copied by value, since the calls below write into the same state and would otherwise be
    // compared with themselves.
    const auto first = *state->surfaceState;
    EXPECT_EQ(first.rows, 16);

    choice.seed = 0;  // no new seed: the stored one stays
    GameStart::PrepareNewGame(records, sandbox, choice);
    EXPECT_EQ(records.sandbox.seed, 4242);
    EXPECT_EQ(*state->surfaceState, first);
    // Moves the game off turn 0, so the check for 0 below proves that the restart reset it.
    state->turnNumber = 7;
    GameStart::PrepareRestart(records, sandbox);
    EXPECT_EQ(*records.sandboxState.surfaceState, first) << "a restart regenerates the same map";
    EXPECT_EQ(records.sandboxState.turnNumber, 0);
}

TEST_F(GameStartTest, ContinuingHandsTheSavedGameOverWithItsTileset) {
    records.survivor.tileset = db->GetMissionSetFromName("$MissionSet_Mars");
    SessionState& state = GameStart::PrepareContinue(records, *db->survivorModeMission);
    EXPECT_EQ(&state, &records.survivorState);
    EXPECT_EQ(MenuToGamePayload::Shared().session, &state);
    EXPECT_EQ(db->overrideTileset, records.survivor.tileset);
}

TEST_F(GameStartTest, ARestartGoesBackToTheMenuAndRestartsThePlayedMissionEvenAfterAFailure) {
    RegisterMenu(true);
    const Mission& mission = MissionOf("moon-03");
    records.campaignState.mission = nullptr;  // a failed mission reset the state
    ChecklistProgress::Record(ChecklistProgress::FinishedKey("moon-03", 0));
    // The state's mission is null by now, so the one to restart has to come from the second
    // argument.
    GameStart::InitiateRestart(records.campaignState, &mission);
    Frames(4);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->restarted, &mission);
    EXPECT_FALSE(ChecklistProgress::IsRecorded(ChecklistProgress::FinishedKey("moon-03", 0)));
}

TEST_F(GameStartTest, TheNextMissionIsStartedWithoutConfirmation) {
    RegisterMenu(true);
    const Mission& mission = MissionOf("moon-01");
    // Takes the mission just played, not the one to start: given moon-01, the flow must find
    // moon-02 itself.
    GameStart::InitiateNextCampaignMission(records.campaignState, &mission);
    Frames(4);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->started, &MissionOf("moon-02"));
    EXPECT_FALSE(menu->confirmation);
}

TEST_F(GameStartTest, TheFlowsLogWhatTheyCannotFind) {
    RegisterMenu(false);
    GameStart::InitiateRestart(records.campaignState, &MissionOf("moon-01"));
    Frames(4);
    EXPECT_TRUE(Logged("Menu Manager cannot be found to restart"));

    // With a controller present the flow gets past the previous failure, so the null mission is
    // what stops it.
    RegisterMenu(true);
    GameStart::InitiateRestart(records.campaignState, nullptr);
    Frames(4);
    EXPECT_TRUE(Logged("Mission is not found"));
    const MissionSet& mars = *db->GetMissionSetFromName("$MissionSet_Mars");
    // The last mission of its set has no successor to start.
    GameStart::InitiateNextCampaignMission(records.campaignState, mars.missions.back());
    Frames(4);
    EXPECT_TRUE(Logged("Next Mission is not found"));
}

TEST_F(GameStartTest, WithoutAMenuARestartStartsTheGameAgainAtOnce) {
    SessionRecords& shared = SessionRecords::Shared();  // the records the command line's game plays
    shared.Attach(db.get());
    const Mission& mission = MissionOf("moon-02");
    GameStart::InitiateRestart(shared.campaignState, &mission);  // no "Start" scene registered
    // Real time, not the fake clock: saving runs on other threads, and the limit keeps a stuck
    // save from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (engine::SceneManager::ActiveName() != GameStart::GAME_SCENE &&
           std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        // Gives the worker threads time to run between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Logged("No menu to go back to"));
    EXPECT_EQ(engine::SceneManager::ActiveName(), GameStart::GAME_SCENE) << "the game scene loads once saved";
    EXPECT_EQ(MenuToGamePayload::Shared().session, &shared.campaignState);
    EXPECT_EQ(shared.campaignState.mission, &mission);
    // These records outlive the test, so the played game must not leak into later ones.
    shared.Reset();
}

TEST(ModePresets, EachModeHasItsSizesTurnsAndLeaderboard) {
    EXPECT_EQ(ModePresets::Sandbox(ModePresets::SANDBOX_SMALL).width.min, 12);
    EXPECT_EQ(ModePresets::Sandbox(ModePresets::SANDBOX_BIG).turnsCount, 80);
    EXPECT_EQ(ModePresets::Sandbox(ModePresets::SANDBOX_BIG).leaderboardId, "sandbox-big-preset");
    // An unknown number still yields a usable preset, marked UNKNOWN, whereas an unknown name
    // below yields no value.
    EXPECT_EQ(ModePresets::Sandbox(7).preset, ModePresets::UNKNOWN) << "an unknown preset is the small map";
    EXPECT_EQ(ModePresets::Sandbox(7).leaderboardId, "");
    EXPECT_EQ(ModePresets::Survivor(ModePresets::SURVIVOR_DEFAULT).height.max, 20);
    EXPECT_EQ(ModePresets::SandboxFromName("Medium"), ModePresets::SANDBOX_MEDIUM);
    EXPECT_EQ(ModePresets::SandboxFromName("huge"), std::nullopt);
    EXPECT_EQ(ModePresets::SurvivorFromName("default"), ModePresets::SURVIVOR_DEFAULT);
}
