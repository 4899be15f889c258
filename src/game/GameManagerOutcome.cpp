// The mission's outcome (decided once), the results of sandbox and survivor games against the
// personal best, and the ways out of the scene: exit, restart, next mission and the in-game menu.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "mobile/InGameCloudSyncProposition.h"
#include "mobile/MobileServices.h"
#include "model/ScoreChange.h"
#include "model/ScoreContext.h"
#include "model/ScoreUI.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/GameStart.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "text/LanguagesManager.h"
#include "ui/HudUI.h"
#include "ui/MissionOverUI.h"
#include "ui/ObjectivesUI.h"

// Pays the rewards of finished optional objectives first and only then looks at the main goals, so
// a reward earned together with the victory is already in the score that a campaign mission
// records.
void GameManager::CheckGoals() {
    // The outcome is decided once: a later check (and there are many) must not save, report or
    // relabel it again.
    if (!_game || _outcome != Outcome::None || _inGoalCheck) return;
    // The flag stops a nested call while rewards are being paid. Such a call would pay the same
    // objectives again and clear the list that the loop below is still walking through.
    _inGoalCheck = true;
    // ObjectivesComplete also receives the list of finished optionals. StartTurnStep passes the
    // same list, so whatever is waiting there is handled at the next check.
    const bool complete =
        panelObjectivesUI && panelObjectivesUI->ObjectivesComplete(*_game, _finishedOptionals);
    if (!_finishedOptionals.empty()) {
        for (const Mission::OptionalObjective& objective : _finishedOptionals) {
            for (const Mission::ObjectiveReward& reward : objective.rewards) {
                // Rewards of other types are passed over here.
                if (reward.type != Mission::RewardType::Score) continue;
                ScoreChange change;
                change.amount = reward.scoreReword;
                change.reason = ScoreReason::ObjectiveReward;
                // The context ties the reward to this turn and this objective.
                change.context = ScoreContext::ForObjectiveReward(_game->turnNumber, objective.UID());
                // Listeners hear of the score only when AddScore reports success.
                if (ScoreUI::AddScore(change)) _game->actionScoreUpdate.Raise();
            }
        }
        // One save covers all the objectives of this check. The list is then emptied, or the next
        // check would pay them again.
        SaveGame("optional objective complete");
        _finishedOptionals.clear();
    }
    _inGoalCheck = false;
    // Without a mission the rewards above are still handled, but no outcome can be reached.
    if (!complete || !_mission) return;

    MissionOverUI* panel = nullptr;
    switch (_mission->missionType) {
        case Mission::MissionType::Sandbox:
            engine::Log::Info(
                "Sandbox => Leaderboard turn count reached! Snap result to the leaderboard and propose to "
                "continue "
                "the game");
            // The outcome is set even if the panel is absent, so the result is not processed a
            // second time by a later check.
            _outcome = Outcome::Complete;
            panel = sandboxFinishedUI.Get();
            if (panel) FillResult(*panel, true);
            break;
        case Mission::MissionType::Survivor:
            engine::Log::Info(
                "Survivor => Leaderboard turn count reached! Snap result to the leaderboard and propose to "
                "continue "
                "the game");
            _outcome = Outcome::Complete;
            panel = survivorFinishedUI.Get();
            if (panel) FillResult(*panel, false);
            break;
        // Campaign is the only type that writes to the player's record and saves at this point;
        // the other two fill a result panel instead.
        case Mission::MissionType::Campaign: {
            _outcome = Outcome::Complete;
            PlayerState& player = records->player;
            const int score = ScoreUI::CurrentScore();
            // The list of completed missions is optional and may not exist before the first
            // victory.
            if (!player.completed) player.completed.emplace();
            // One entry is kept per mission uid, holding the best score: a replay worth 80 after
            // 100 leaves 100, and one worth 120 replaces it.
            auto entry =
                std::find_if(player.completed->begin(), player.completed->end(),
                             [&](const CompletedMission& done) { return done.uid == _mission->uid; });
            if (entry == player.completed->end()) {
                player.completed->push_back({_mission->uid, score});
            } else if (score > entry->score) {
                entry->score = score;
            }
            (void)player.Save("mission complete");
            SaveGame("mission complete");
            // The panel that leads on to another mission needs both a following mission and the
            // panel itself; lacking either, the general completion panel is used and the session
            // flag is set.
            const bool next = entitiesDatabase->GetNextMission(_mission->uid).second != nullptr;
            if (next && campaignMissionCompleteUI) {
                panel = campaignMissionCompleteUI.Get();
            } else {
                _session->initiateNextMission = true;
                panel = missionCompleteUI.Get();
            }
            break;
        }
    }
    if (panel) panel->StartOverAnimation();
}

// Map size and turn count are shown for sandbox games only, the colonist count for both modes.
// Each label is optional, so a panel may leave any of them out.
void GameManager::FillResult(MissionOverUI& panel, bool sandbox) {
    if (sandbox && panel.mapSize) {
        const ModeState& settings = records->sandbox;
        // Height comes before width: a height of 12 and a width of 16 read as 12x16.
        panel.mapSize->SetText(std::to_string(settings.height.min) + "x" +
                               std::to_string(settings.width.min));
    }
    if (sandbox && panel.turnsCount) panel.turnsCount->SetText(std::to_string(records->sandbox.turnsCount));
    if (panel.colonists) panel.colonists->SetText(std::to_string(Colonists()));
    SignInRule(panel, sandbox);
}

// Chooses between comparing the result with the leaderboard and offering to link an account. The
// comparison needs both an authenticated game service and a player alias.
void GameManager::SignInRule(MissionOverUI& panel, bool sandbox) {
    if (MobileServices::GameServicesAuthenticated() && !MobileServices::PlayerAlias().empty()) {
        if (panel.linkToCloud) panel.linkToCloud->SetActive(false);
        ComparePersonalBest(panel,
                            sandbox ? records->sandbox.leaderboardId : records->survivor.leaderboardId);
        return;
    }
    // Without a sign-in there is nothing to compare, so the two score labels are cleared or
    // hidden. The link is offered only when cloud services are available and no alias is known; a
    // player with an alias who is not authenticated sees neither.
    if (panel.personalBest) panel.personalBest->SetText("");
    if (panel.previousBest) panel.previousBest->gameObject().SetActive(false);
    if (panel.linkToCloud)
        panel.linkToCloud->SetActive(MobileServices::CloudServicesAvailable() &&
                                     MobileServices::PlayerAlias().empty());
}

// Works on the colonist count at the time of the call, which is the score in both modes. It runs
// when the panel is filled and again once leaderboards arrive after a late sign-in.
void GameManager::ComparePersonalBest(MissionOverUI& panel, const std::string& leaderboardId) {
    const MobileServices::PersonalScore personal =
        MobileServices::GetPersonalScoreInLeaderboard(leaderboardId);
    const std::int64_t best = personal.best;
    // A best that was not found is not treated as zero: nothing is submitted and the labels stay
    // as they were.
    if (!personal.found) {
        engine::Log::Error("Can't submit score, because personal best value is missing!");
        return;
    }
    const int result = Colonists();
    // Only a strictly higher result is submitted. With a best of 120, a result of 121 is sent,
    // while 120 counts as not the best. The submission does not depend on the label being there.
    if (best < result) {
        if (panel.personalBest)
            panel.personalBest->SetText(LanguagesManager::Localize("$Game_Sandbox_PersonalBest"));
        MobileServices::SubmitLeaderboardScore(leaderboardId, result);
    } else if (panel.personalBest) {
        panel.personalBest->SetText(LanguagesManager::Localize("$Game_Sandbox_NotTheBestScore"));
    }
    // The value shown was read before any submission, so after a new record it is still the
    // earlier best.
    if (panel.previousBest) {
        panel.previousBest->SetText(LanguagesManager::Localize("$Game_Sandbox_PreviousBestScore", best));
        panel.previousBest->gameObject().SetActive(true);
    }
}

void GameManager::CompareLocalAndBestLeaderboardScoreForSandboxGameMode(const std::string& leaderboardId) {
    if (sandboxFinishedUI) ComparePersonalBest(*sandboxFinishedUI, leaderboardId);
}

void GameManager::CompareLocalAndBestLeaderboardScoreForSurvivalGameMode(const std::string& leaderboardId) {
    if (survivorFinishedUI) ComparePersonalBest(*survivorFinishedUI, leaderboardId);
}

// Shared by both modes. The leaderboards argument is a subscription kept by the manager, one per
// mode, so it outlives this call and can be used by the callbacks that run later.
void GameManager::TryCloudSync(MissionOverUI* panel, engine::Subscription& leaderboards, bool sandbox) {
    // The panel pointer is copied into the lambda, since the callbacks may run after this function
    // has returned.
    auto hideLink = [panel] {
        if (panel && panel->linkToCloud) panel->linkToCloud->SetActive(false);
    };
    InGameCloudSyncProposition::TryCloudSync(
        *this,
        [hideLink] {
            engine::Log::Info("Catch 00! User login aquired");
            hideLink();
        },
        [this, hideLink, &leaderboards, sandbox] {
            engine::Log::Info(
                "Catch 01! Now we can retrieve the personal best from a leaderboard and compare it with the "
                "current "
                "result");
            // Subscribed once, whatever number of offers came before.
            leaderboards = MobileServices::LeaderboardsLoadComplete.Subscribe([this, &leaderboards, sandbox] {
                // The handler serves a single load: it drops its own subscription first, so later
                // loads do not compare and submit again.
                leaderboards.Reset();
                if (sandbox) {
                    CompareLocalAndBestLeaderboardScoreForSandboxGameMode(records->sandbox.leaderboardId);
                } else {
                    CompareLocalAndBestLeaderboardScoreForSurvivalGameMode(records->survivor.leaderboardId);
                }
            });
            hideLink();
            // The load is requested after subscribing, so its completion cannot be missed even if
            // it comes at once.
            MobileServices::LoadLeaderboards();
        },
        std::nullopt);
}

void GameManager::TryCloudSync_Sandbox() {
    TryCloudSync(sandboxFinishedUI.Get(), _sandboxLeaderboards, true);
}

void GameManager::TryCloudSync_Survivor() {
    TryCloudSync(survivorFinishedUI.Get(), _survivorLeaderboards, false);
}

// The reason text is not used. The first outcome wins: a mission already completed or failed is
// left alone.
void GameManager::MissionFailed(const std::string&) {
    if (_outcome != Outcome::None || !_session) return;
    _outcome = Outcome::Failed;
    // A game without a mission is handled like a campaign one and gets the general failure panel.
    const Mission::MissionType type = _mission ? _mission->missionType : Mission::MissionType::Campaign;
    SessionStateStore::DeleteSave(*_session);
    MissionOverUI* panel = missionFailedUI.Get();
    // For a survivor game the end is also its result, so it shows the same panel as a completed
    // run, with the colonist count and the leaderboard comparison.
    if (type == Mission::MissionType::Survivor) {
        engine::Log::Info("Survival => Complete! Snap result to the leaderboard");
        panel = survivorFinishedUI.Get();
        if (panel) FillResult(*panel, false);
    }
    if (panel) panel->StartOverAnimation();
    _session->initiateNextMission = true;
}

// Where no menu scene is registered, leaving the game means quitting the application.
void GameManager::Exit() {
    if (!engine::SceneManager::Has(GameStart::MENU_SCENE)) {
        engine::Log::Info("[GameManager] There is no menu to go back to: the game ends");
        engine::World::RequestQuit();
        return;
    }
    engine::SceneManager::LoadScene(GameStart::MENU_SCENE);
}

void GameManager::Restart() {
    if (_session) GameStart::InitiateRestart(*_session, _mission);
}

void GameManager::NextCampaignMission() {
    if (_session) GameStart::InitiateNextCampaignMission(*_session, _mission);
}

// The outcome itself is kept, so CheckGoals returns at once from now on and the finish panel does
// not come back while the player goes on.
void GameManager::ContinueSandbox() {
    _playingOn = true;
    if (panelObjectivesUI) panelObjectivesUI->ContinueWithoutGoals();
}

// Remembers the choice without checking its range; MenuOptionConfirmed does that before acting.
// The old description is cleared first, so an index out of range or an option without a
// description leaves the text empty.
void GameManager::SelectMenuOption(int index) {
    _menuAction = index;
    if (!hud || !hud->menuDescriptionText) return;
    hud->menuDescriptionText->SetText("");
    if (index >= 0 && static_cast<std::size_t>(index) < menuOptions.size() &&
        !menuOptions[static_cast<std::size_t>(index)].description.empty())
        hud->menuDescriptionText->SetText(
            LanguagesManager::Localize(menuOptions[static_cast<std::size_t>(index)].description));
}

void GameManager::MenuOptionConfirmed() {
    engine::Log::Info("Confirmed: " + std::to_string(_menuAction));
    // The stored index may be negative or past the end of the list, and then confirming does
    // nothing.
    if (_menuAction < 0 || static_cast<std::size_t>(_menuAction) >= menuOptions.size()) return;
    switch (menuOptions[static_cast<std::size_t>(_menuAction)].action) {
        case MenuAction::Restart:
            Restart();
            break;
        case MenuAction::Exit:
            Exit();
            break;
    }
}
