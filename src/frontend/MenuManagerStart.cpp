// Starting, continuing and restarting games from the menu, and the hand-over to the game scene.
#include <limits>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/random/UnseededRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "frontend/FrontendText.h"
#include "frontend/MenuManager.h"
#include "frontend/SandboxUI.h"
#include "frontend/SurvivorUI.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "model/conditions/AndCondition.h"
#include "session/MenuToGamePayload.h"
#include "session/Saver.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"

using engine::Log;

// Takes a game start from the menu to the game scene. StartWithLevel records the wanted mission,
// then starts at once, continues the saved campaign mission or opens a confirmation panel;
// LevelStartConfirmed gathers the mode's choice and has GameStart prepare the state. New and
// restarted games both pass through WaitSaveAndStartGame, which saves before it loads the scene,
// because that scene reads the game back from the store. The continue methods open the scene
// without that save. The pending mission is kept as a pointer between question and answer, so it
// must outlive the dialog.
SessionState& MenuManager::StateOf(const Mission& mission) const {
    return Records().StateFor(mission.missionType);
}

void MenuManager::StartWithLevel(const Mission& mission, bool requireConfirmation) {
    _pendingMission = &mission;
    _confirmationText.clear();
    if (!requireConfirmation) {
        LevelStartConfirmed();
        return;
    }
    // Each mode keeps its own game: only a saved game of the same mode is overwritten by this start.
    const SessionState& saved = StateOf(mission);
    if (!saved.mission) {
        Log::Info("No saved mission, so just starting level");
        LevelStartConfirmed();
        return;
    }
    SessionRecords& shared = Records();
    std::string situation;
    switch (mission.missionType) {
        case Mission::MissionType::Sandbox:
            // The day shown is one more than the stored turn: a turnNumber of 4 reads as day 5.
            situation = "\n" + LanguagesManager::Localize("$Menu_Button_Sandbox") + "\n<size=20>" +
                        PresetName(shared.sandbox.mapPreset) + "     " +
                        LanguagesManager::Localize("$Menu_Sandbox_ContinueDay") + ": " +
                        std::to_string(shared.sandboxState.turnNumber + 1) + "</size>";
            break;
        case Mission::MissionType::Survivor:
            situation = "\n" + LanguagesManager::Localize("$Menu_Button_Survivor") + "\n<size=20>" +
                        LanguagesManager::Localize("$Menu_Sandbox_ContinueDay") + ": " +
                        std::to_string(shared.survivorState.turnNumber + 1) + "</size>";
            break;
        case Mission::MissionType::Campaign: {
            // A campaign mission whose goals are already met starts without the question. This is
            // tested before the uid comparison, so choosing a finished mission that is also the
            // saved one begins it anew instead of continuing it.
            if (MissionGoalsComplete(mission)) {
                LevelStartConfirmed();
                return;
            }
            if (saved.mission->uid == mission.uid) {
                Log::Info("Continue the same mission previously played");
                ContinueCampaign();
                return;
            }
            // Naming the saved mission is optional: without a catalogue, or when the uid is not
            // found in it, the situation stays empty and the question is still asked.
            if (const EntitiesDatabase* db = shared.entitiesDatabase) {
                const auto [set, found] = db->MissionFromMissionUID(saved.mission->uid);
                if (set && found)
                    situation = "\n" + LanguagesManager::Localize(set->placeName) + ": " + found->missionName;
            }
            break;
        }
    }
    Confirm(situation);
}

void MenuManager::Confirm(const std::string& situation) {
    _confirmationText = LanguagesManager::Localize("$Menu_Confirm_LevelStart", situation);
    if (engine::ui::Label* label = confirmSituationText.Get()) FrontendText::Set(*label, _confirmationText);
    if (engine::GameObject* panel = confirmMissionStart.Get()) panel->SetActive(true);
}

void MenuManager::LevelStartConfirmed() {
    // A repeated confirmation is dropped while a start is under way; otherwise the state could be
    // prepared again in the middle of its save.
    if (!_pendingMission || IsStartingGame()) return;
    if (engine::GameObject* panel = confirmMissionStart.Get()) panel->SetActive(false);
    const Mission& mission = *_pendingMission;
    GameStart::ModeChoice choice;
    const ModePanelUI* panel = nullptr;
    if (mission.missionType == Mission::MissionType::Sandbox) panel = sandboxUI.Get();
    if (mission.missionType == Mission::MissionType::Survivor) panel = survivorUI.Get();
    if (panel) {
        choice = panel->OnLevelStartConfirmed();
    } else if (mission.missionType != Mission::MissionType::Campaign) {
        // No panel (a start asked for from the game scene): the mode's first preset, a fresh map.
        choice.preset = mission.missionType == Mission::MissionType::Sandbox ? ModePresets::SANDBOX_SMALL
                                                                             : ModePresets::SURVIVOR_DEFAULT;
        // The range begins at 1 because a seed of 0 means keeping the stored seed.
        choice.seed = engine::UnseededRandom::Range(1, std::numeric_limits<std::int32_t>::max());
        if (const EntitiesDatabase* db = Records().entitiesDatabase) {
            choice.tileset = db->GetMissionSetFromName("$MissionSet_Mars");
        }
    }
    SessionState* state = GameStart::PrepareNewGame(Records(), mission, choice);
    if (!state) {
        Log::Error("[MenuManager] The mission " + mission.uid +
                   " cannot be started: its level cannot be read");
        ShowStartFailure();
        return;
    }
    // The routine holds the state by pointer, so the state must stay in place until the save has
    // ended.
    _starting = StartRoutine([this, state] { return WaitSaveAndStartGame(state); });
}

void MenuManager::RestartWithLevel(const Mission& mission) {
    _pendingMission = &mission;
    if (IsStartingGame()) return;
    // A restart asks nothing and takes no mode choice: the state is prepared from the records and
    // the mission alone.
    SessionState* state = GameStart::PrepareRestart(Records(), mission);
    if (!state) {
        Log::Error("[MenuManager] The mission " + mission.uid +
                   " cannot be restarted: its level cannot be read");
        ShowStartFailure();
        return;
    }
    _starting = StartRoutine([this, state] { return WaitSaveAndStartGame(state); });
}

engine::Task<> MenuManager::WaitSaveAndStartGame(SessionState* state) {
    const std::string key = Saver::GetKey(state->PathName(), false);
    bool failed = false;
    // A failed save is noticed through this event, so the listener is attached before the save
    // begins. Only a failure under this game's key counts; another file failing meanwhile does not
    // stop the start. The lambda refers to failed and key in the coroutine's frame, and both are
    // declared before the subscription so that they are destroyed after it.
    engine::Subscription watch = Saver::SaveFailed.Subscribe([&failed, &key](const std::string& saved) {
        if (saved == key) failed = true;
    });
    engine::Task<> save = SessionStateStore::Save(*state, "level start");
    if (save.Valid()) co_await save;
    // Control is brought to the main thread before the result is read and the message or the scene
    // is touched.
    co_await engine::MainThread();
    if (failed) {
        // The game scene reloads the game from the store, where the previous game would still be.
        Log::Error("[MenuManager] The new game could not be saved, so it does not start");
        ShowStartFailure();
        co_return;
    }
    engine::SceneManager::LoadScene(GAME_SCENE);
}

void MenuManager::ShowStartFailure() {
    MessageUI::ShowAttention(LanguagesManager::Localize("$Menu_Error_GameNotSaved"),
                             engine::ui::TextAlign::Center, {}, true);
}

void MenuManager::ContinueCampaign() {
    SessionRecords& shared = Records();
    SessionState& state = shared.campaignState;
    // The hand-over is pointed at the campaign state before loading, and Load works on that same
    // object, so the game scene gets this session however the load ends.
    MenuToGamePayload::Shared().session = &state;
    bool loaded = false;
    try {
        // An exception here only leaves loaded false: the step to the next mission is skipped and
        // the game scene opens all the same.
        loaded = SessionStateStore::Load(state);
    } catch (const std::exception& error) {
        Log::Error(std::string("[MenuManager] The saved campaign game cannot be loaded: ") + error.what());
    }
    const Mission* mission = state.mission;
    // A finished saved mission leads on to the next one. The stored objectives must match the
    // goals in number before they are judged: with 3 conditions and 2 stored entries the test
    // stops and the saved game is simply opened. The order of the tests keeps a null mission or
    // null goals from being read.
    if (loaded && mission && mission->goals &&
        state.completedObjectives.size() == mission->goals->conditions.size() &&
        MissionGoalsComplete(*mission) && shared.entitiesDatabase) {
        const auto [set, next] = shared.entitiesDatabase->GetNextMission(mission->uid);
        if (set && next) {
            // Passing true lets StartWithLevel ask before the finished game is replaced. It sees
            // to the start itself, so the scene must not be loaded below as well.
            StartWithLevel(*next, true);
            return;
        }
    }
    // A finished mission with no successor also ends up here and is opened as it was saved.
    engine::SceneManager::LoadScene(GAME_SCENE);
}

void MenuManager::ContinueSandbox() {
    SessionRecords& shared = Records();
    if (const Mission* mode =
            shared.entitiesDatabase ? shared.entitiesDatabase->sandboxModeMission : nullptr) {
        GameStart::PrepareContinue(shared, *mode);
    } else {
        // Without the catalogue's mode mission there is nothing to prepare from, so the scene gets
        // the sandbox state as it stands.
        MenuToGamePayload::Shared().session = &shared.sandboxState;
    }
    engine::SceneManager::LoadScene(GAME_SCENE);
}

void MenuManager::ContinueSurvivor() {
    SessionRecords& shared = Records();
    if (const Mission* mode =
            shared.entitiesDatabase ? shared.entitiesDatabase->survivorModeMission : nullptr) {
        GameStart::PrepareContinue(shared, *mode);
    } else {
        MenuToGamePayload::Shared().session = &shared.survivorState;
    }
    engine::SceneManager::LoadScene(GAME_SCENE);
}
