/*
 * Readies the game state for a mission, points the shared hand-over record at it and starts the
 * game scene. A Prepare method comes first, and its state then goes to WaitSaveAndStartGame, which
 * saves before it loads the scene. From a running game, the Initiate methods load the menu and
 * call its MenuEntry; where there is no menu scene they can run the Prepare and save steps
 * directly. States and missions are passed on by address, so they must outlive the scene change
 * and the detached tasks.
 */
#include "session/GameStart.h"

#include <exception>
#include <string>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Mission.h"
#include "session/ChecklistProgress.h"
#include "session/LevelSetup.h"
#include "session/MenuEntry.h"
#include "session/MenuToGamePayload.h"
#include "session/ModePresets.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"

namespace {

// The mode settings of a generated mission type, or null for a campaign mission.
ModeState* SettingsFor(SessionRecords& records, Mission::MissionType type) {
    if (type == Mission::MissionType::Survivor) return &records.survivor;
    if (type == Mission::MissionType::Sandbox) return &records.sandbox;
    return nullptr;
}

// Any type but Survivor generates a sandbox map, so campaign missions must not get here.
void Generate(SessionRecords& records, Mission::MissionType type) {
    if (type == Mission::MissionType::Survivor) {
        records.survivor.GenerateLevel();
    } else {
        records.sandbox.GenerateLevel();
    }
}

// The menu controller of the loaded menu scene, if any.
MenuEntry* FindMenu() { return engine::SceneManager::FindFirst<MenuEntry>(); }

// Loads the menu, waits one frame and answers its controller; null (logged) when there is none.
engine::Task<MenuEntry*> BackToMenu(const char* missing) {
    try {
        co_await engine::SceneManager::LoadSceneAsync(GameStart::MENU_SCENE);
    } catch (const std::exception& error) {
        // A failed load is logged without ending the flow: the search below still runs, and
        // callers check for null.
        engine::Log::Error(std::string("[GameStart] The menu cannot be loaded: ") + error.what());
    }
    co_await engine::NextFrame();
    // The scene search and the menu calls that follow belong on the main thread.
    co_await engine::MainThread();
    MenuEntry* menu = FindMenu();
    if (!menu) engine::Log::Error(missing);
    co_return menu;
}

engine::Task<> Restart(SessionState* state, const Mission* mission) {
    MenuEntry* menu = co_await BackToMenu("Menu Manager cannot be found to restart");
    if (!menu) co_return;
    // The caller's mission wins; the state's own is a fallback, read after the menu has loaded.
    if (!mission) mission = state->mission;
    if (!mission) {
        engine::Log::Error("Mission is not found");
        co_return;
    }
    // Reached only with a menu and a mission in hand, so a restart that stops earlier keeps the
    // checklist progress.
    ChecklistProgress::RemoveChecklistSaves(mission);
    menu->RestartWithLevel(*mission);
}

engine::Task<> NextMission(SessionState* state, const Mission* mission) {
    MenuEntry* menu = co_await BackToMenu("Menu Manager cannot be found to start next mission");
    if (!menu) co_return;
    if (!mission) mission = state->mission;
    if (!mission) {
        engine::Log::Error("Mission is not found");
        co_return;
    }
    const Mission* next = nullptr;
    // A null database leaves next null and ends in the same error as a mission without a
    // successor.
    if (const EntitiesDatabase* db = state->entitiesDatabase) next = db->GetNextMission(mission->uid).second;
    if (!next) {
        engine::Log::Error("Next Mission is not found");
        co_return;
    }
    menu->StartWithLevel(*next, false);
}

}  // namespace

SessionState* GameStart::PrepareNewGame(SessionRecords& records, const Mission& mission,
                                        const ModeChoice& choice) {
    if (mission.missionType == Mission::MissionType::Campaign) {
        SessionState& state = records.campaignState;
        // Runs before the other steps, so an unreadable level leaves the hand-over record, the
        // state's mission and the checklist keys as they were.
        if (!LevelSetup::FromMission(state, mission.level.text, mission.level.name)) return nullptr;
        state.mission = &mission;
        MenuToGamePayload::Shared().session = &state;
        ChecklistProgress::RemoveChecklistSaves(&mission);
        return &state;
    }
    return PrepareGenerated(
        records, mission, &choice,
        mission.missionType == Mission::MissionType::Survivor ? "new survivor game" : "new sandbox game");
}

SessionState* GameStart::PrepareRestart(SessionRecords& records, const Mission& mission) {
    // The campaign path ignores the choice, so an empty one will do; the level text is read again.
    if (mission.missionType == Mission::MissionType::Campaign) return PrepareNewGame(records, mission, {});
    // The null choice keeps the stored size, seed, tile set and turn count.
    return PrepareGenerated(
        records, mission, nullptr,
        mission.missionType == Mission::MissionType::Survivor ? "new survivor game" : "new sandbox game");
}

SessionState* GameStart::PrepareGenerated(SessionRecords& records, const Mission& mission,
                                          const ModeChoice* choice, std::string_view reason) {
    SessionState& state = records.StateFor(mission.missionType);
    // The dereference relies on both callers keeping campaign missions away, for which SettingsFor
    // gives null.
    ModeState& settings = *SettingsFor(records, mission.missionType);
    state.mission = &mission;
    MenuToGamePayload::Shared().session = &state;
    // The old map is not saved here under the new mission: nothing waited for that save, and a record of
    // the old map as the new game is what a new game found when anything went wrong before the new map's
    // own save. The new map is saved once, with "level start", and the game scene loads after it.
    if (choice) {
        const ModePresets::Preset preset = mission.missionType == Mission::MissionType::Survivor
                                               ? ModePresets::Survivor(choice->preset)
                                               : ModePresets::Sandbox(choice->preset);
        // These have to be set before Generate, which is called on the same settings object. The
        // medium sandbox preset, for example, gives 16 x 16 tiles and 60 turns.
        settings.leaderboardId = preset.leaderboardId;
        settings.width = preset.width;
        settings.height = preset.height;
        settings.mapPreset = preset.preset;
        settings.turnsCount = preset.turnsCount;
        if (choice->seed != 0) settings.seed = choice->seed;
        settings.tileset = choice->tileset;
    }
    Generate(records, mission.missionType);
    (void)settings.Save(reason);
    ChecklistProgress::RemoveChecklistSaves(&mission);
    return &state;
}

// Unlike the new-game paths this leaves the state's mission and the checklist keys alone, since
// the player carries on from the saved game.
SessionState& GameStart::PrepareContinue(SessionRecords& records, const Mission& mission) {
    SessionState& state = records.StateFor(mission.missionType);
    if (ModeState* settings = SettingsFor(records, mission.missionType)) {
        // A campaign mission has no mode settings, so the database's override then stays as it
        // stands.
        if (records.entitiesDatabase) records.entitiesDatabase->overrideTileset = settings->tileset;
    }
    MenuToGamePayload::Shared().session = &state;
    return state;
}

engine::Task<> GameStart::WaitSaveAndStartGame(SessionState& state) {
    engine::Task<> save = SessionStateStore::Save(state, "level start");
    // Awaited only when Save answers a valid task; the game scene is loaded either way.
    if (save.Valid()) co_await save;
    co_await engine::MainThread();
    engine::SceneManager::LoadScene(GAME_SCENE);
}

// Without a menu scene (a game opened directly from the command line) the game starts again at once,
// the way the menu would start it.
engine::Task<> StartWithoutMenu(const Mission* mission, bool restart) {
    SessionRecords& records = SessionRecords::Shared();
    SessionState* state = restart ? GameStart::PrepareRestart(records, *mission)
                                  : GameStart::PrepareNewGame(records, *mission, {});
    // A null state, from a campaign level that cannot be read, ends the flow without loading a
    // scene.
    if (state) co_await GameStart::WaitSaveAndStartGame(*state);
}

void GameStart::InitiateRestart(SessionState& state, const Mission* mission) {
    if (!engine::SceneManager::Has(MENU_SCENE) && (mission || state.mission)) {
        engine::Log::Info("[GameStart] No menu to go back to: the game starts again at once");
        const Mission* played = mission ? mission : state.mission;
        // Captures the resolved mission and not the state, so a later reset of state.mission
        // cannot change what is restarted.
        engine::RunDetached([played] { return StartWithoutMenu(played, true); });
        return;
    }
    // The state is captured by reference and used after the menu has loaded, so it must outlive
    // the game scene.
    engine::RunDetached([&state, mission] { return Restart(&state, mission); });
}

void GameStart::InitiateNextCampaignMission(SessionState& state, const Mission* mission) {
    const Mission* played = mission ? mission : state.mission;
    const EntitiesDatabase* db = state.entitiesDatabase;
    // Stays null without a mission or a database, and the menu path below is then taken even when
    // there is no menu scene.
    const Mission* next = played && db ? db->GetNextMission(played->uid).second : nullptr;
    if (!engine::SceneManager::Has(MENU_SCENE) && next) {
        engine::Log::Info("[GameStart] No menu to go back to: the next mission starts at once");
        engine::RunDetached([next] { return StartWithoutMenu(next, false); });
        return;
    }
    engine::RunDetached([&state, mission] { return NextMission(&state, mission); });
}
