/*
 * Builds the goal rows from a mission, then judges them for the caller. Setup picks the goals mode
 * and makes the first rows, NewTurn adds optional rows as their turn comes and works out the turn
 * limit, and ObjectivesComplete checks the rows and reports newly met optionals. The rows in
 * _goals are shared by all of these, while _rewarded remembers which optionals were already
 * reported. Rows are held as references that can go empty, so the loops test each one before use.
 */
#include "ui/ObjectivesUI.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/Condition.h"
#include "session/SandboxState.h"
#include "text/LanguagesManager.h"
#include "ui/GoalUI.h"
#include "ui/UiKit.h"

void ObjectivesUI::Awake() {
    engine::ui::RectTransform& root = UiKit::Place(gameObject(), "Goals", UiStyle::kPadding, 78, 0, 0);
    root.anchorMin = {0, 1};
    root.anchorMax = {1, 1};
    // The anchors span the parent's width, so the negative width leaves one padding free on each
    // side.
    root.sizeDelta = {-2 * UiStyle::kPadding, 0};
    auto& layout = root.gameObject().AddComponent<engine::ui::VerticalLayout>();
    layout.spacing = 6;
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    root.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::Fit::PreferredSize;
    _root = root.gameObject();
    // The callback captures this, so OnDestroy has to reset the subscription before the component
    // goes.
    _languageSubscription = LanguagesManager::LanguageChanged.Subscribe([this] {
        for (const auto& row : _goals) {
            if (row) row->RefreshDescription();
        }
    });
}

void ObjectivesUI::OnDestroy() {
    _languageSubscription.Reset();
    Clear();
}

GoalUI& ObjectivesUI::TakeRow() {
    // The component's own object stands in as parent while there is no root. The counter is not
    // reset by Clear, so row names stay distinct.
    GoalUI& row = GoalUI::Create(_root ? *_root : gameObject(), "Goal " + std::to_string(_rowCount++));
    _goals.emplace_back(row);
    return row;
}

void ObjectivesUI::AddOptional(const Mission::OptionalObjective& entry) {
    if (!entry.objective) return;
    // The row gets a clone, so completing its condition leaves the mission's own objective
    // unchanged.
    TakeRow().SetAsOptional(entry.objective->Clone(), entry);
}

// Rows are appended to whatever _goals already holds. Saved state is applied last, because it
// needs the rows to exist.
void ObjectivesUI::Setup(const Mission* levelMission, const std::set<std::string>& completedObjectives,
                         const std::set<std::string>& rewardedObjectives, int turnNumber) {
    _rewarded = rewardedObjectives;
    if (!levelMission) {
        _goalsMode = GoalsMode::NoGoals;
        return;
    }
    _mission = levelMission;
    const Condition* goals = levelMission->goals.get();
    // The markers are compared by address, so a goal tree that merely equals one counts as
    // Standard. Later tests override earlier ones.
    _goalsMode = GoalsMode::NoGoals;
    if (goals && goals != noGoalsReference) _goalsMode = GoalsMode::Standard;
    if (goals && goals == sandboxGoalsReference) _goalsMode = GoalsMode::SandboxTurn;
    if (goals && goals == survivalGoalsReference) _goalsMode = GoalsMode::Survival;

    if (_goalsMode == GoalsMode::Survival) {
        TakeRow().SetAsSurvival();
    } else if (levelMission->goals) {
        for (const auto& child : levelMission->goals->conditions) {
            if (child) TakeRow().Set(child->Clone());
        }
    }
    // Objectives due later are left to NewTurn: one with appearance turn 5 gets no row at turn 4.
    for (const auto& entry : levelMission->optionalGoals) {
        if (entry.appearanceTurn <= turnNumber) AddOptional(entry);
    }
    if (_goalsMode == GoalsMode::SandboxTurn) {
        const int target = sandbox ? sandbox->turnsCount : 0;
        // With a target of 50, turn 49 still gets a row; from turn 50 the target is behind, and
        // NoGoals keeps the game from being reported complete.
        if (target >= 1 && turnNumber < target) TakeRow().SetAsSandboxTurn(target);
        if (target >= 1 && turnNumber >= target) _goalsMode = GoalsMode::NoGoals;
    }
    for (const std::string& uid : completedObjectives) {
        for (const auto& row : _goals) {
            if (!row || !row->GetCondition() || row->GetCondition()->uid != uid) continue;
            row->GetCondition()->OverrideStateToComplete();
            // Marking the reward as applied keeps ObjectivesComplete from treating a goal loaded
            // as met as newly met.
            row->SetRewardApplied();
            break;
        }
    }
    for (const auto& row : _goals) {
        if (row && row->Optional() && _rewarded.count(row->OptionalObjective().UID()))
            row->SetRewardApplied();
    }
}

// Optional rows count towards the result too. The loop doesn't stop at the first unmet row, since
// later rows may hold optionals to report.
bool ObjectivesUI::ObjectivesComplete(const Game& game,
                                      std::vector<Mission::OptionalObjective>& finishedOptionals) {
    bool all = true;
    for (const auto& row : _goals) {
        if (!row) continue;
        const bool met = row->CheckCondition(game);
        if (met && !row->RewardApplied()) {
            if (row->Optional()) {
                finishedOptionals.push_back(row->OptionalObjective());
                _rewarded.insert(row->OptionalObjective().UID());
            }
            row->SetRewardApplied();
        }
        all = all && met;
    }
    // Tested after the loop, so optional objectives are still reported in modes that cannot be
    // completed.
    if (_goalsMode == GoalsMode::NoGoals || _goalsMode == GoalsMode::Survival) return false;
    return all;
}

// The tightest limit among the unfinished main goals decides. A limit of 10 fails the mission at
// turn 11, not at turn 10; without a limit the maximum int is never below the turn number.
void ObjectivesUI::NewTurn(int turnNumber) {
    _missionFailedByTurns = false;
    if (!_mission) return;
    if (!_goals.empty()) {
        int limit = std::numeric_limits<int>::max();
        for (const auto& row : _goals) {
            if (!row || row->Optional() || row->Checklist() || row->CurrentlyFinished() ||
                !row->GetCondition())
                continue;
            const auto [has, turn] = row->PotentialTimeLimit();
            if (has && turn < limit) limit = turn;
        }
        _missionFailedByTurns = limit < turnNumber;
    }
    for (const auto& entry : _mission->optionalGoals) {
        // The lookup keeps an objective that already has a row from getting a second one.
        if (entry.appearanceTurn > turnNumber || FindSpawnedGoal(entry.UID())) continue;
        AddOptional(entry);
        // An objective rewarded earlier may get a fresh row, which must not be reported again.
        if (_rewarded.count(entry.UID()) && _goals.back()) _goals.back()->SetRewardApplied();
    }
}

std::vector<std::string> ObjectivesUI::GetCompletedObjectives(const Game& game) {
    // The set drops duplicate ids and returns them sorted.
    std::set<std::string> done;
    for (const auto& row : _goals) {
        if (!row) continue;
        // Without main goals, only optional objectives are listed.
        if (_goalsMode == GoalsMode::NoGoals && !row->Optional()) continue;
        if (row->CheckCondition(game) && row->GetCondition()) done.insert(row->GetCondition()->uid);
    }
    return {done.begin(), done.end()};
}

std::vector<std::string> ObjectivesUI::GetRewardedObjectives() const {
    return {_rewarded.begin(), _rewarded.end()};
}

// _mission and _rewarded are kept, so NewTurn still knows the optional objectives and which were
// rewarded.
void ObjectivesUI::Clear() {
    for (const auto& row : _goals) {
        if (row) engine::Destroy(row->gameObject());
    }
    _goals.clear();
}

void ObjectivesUI::ContinueWithoutGoals() {
    Clear();
    _goalsMode = GoalsMode::NoGoals;
}

void ObjectivesUI::ToggleMode() { SwitchMode(_panelMode == Mode::All ? Mode::ActiveOnly : Mode::All); }

// Visibility is decided at the moment of the call; a row that finishes later stays visible until
// the next switch.
void ObjectivesUI::SwitchMode(Mode newMode) {
    _panelMode = newMode;
    for (const auto& row : _goals) {
        if (row) row->gameObject().SetActive(newMode == Mode::All || !row->CurrentlyFinished());
    }
}

GoalUI* ObjectivesUI::FindSpawnedGoal(const std::string& conditionUID) const {
    if (conditionUID.empty()) return nullptr;
    for (const auto& row : _goals) {
        if (row && row->GetCondition() && row->GetCondition()->uid == conditionUID) return row.Get();
    }
    return nullptr;
}
