#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/ICompletedObjectivesSource.h"
#include "model/catalogue/Mission.h"

class Condition;
class Game;
class GoalUI;
class SandboxState;

// The goal list of the game screen: one row per goal of the mission, per optional objective once its
// turn has come, the sandbox turn target or the survival goal. It also judges the outcome for the
// game-scene controller: whether every row is met, whether the mission ran out of turns and which
// optional objectives were just met.
class ObjectivesUI : public engine::Component, public ICompletedObjectivesSource {
public:
    enum class Mode { All = 0, ActiveOnly = 1 };
    enum class GoalsMode { Standard = 0, NoGoals = 1, SandboxTurn = 2, Survival = 3 };

    // The marker goal trees: a mission whose goals are one of these plays in the matching mode.
    const Condition* noGoalsReference = nullptr;
    const Condition* sandboxGoalsReference = nullptr;
    const Condition* survivalGoalsReference = nullptr;
    // The sandbox settings: their turn count is the sandbox turn target.
    const SandboxState* sandbox = nullptr;

    // The saved game's completed goals (their rows start met) and rewarded optional objectives (never
    // reported, so never paid, again).
    void Setup(const Mission* levelMission, const std::set<std::string>& completedObjectives,
               const std::set<std::string>& rewardedObjectives, int turnNumber);
    // Checks every row; appends the optional objectives met for the first time to finishedOptionals.
    bool ObjectivesComplete(const Game& game, std::vector<Mission::OptionalObjective>& finishedOptionals);
    void NewTurn(int turnNumber);
    std::vector<std::string> GetCompletedObjectives(const Game& game) override;
    std::vector<std::string> GetRewardedObjectives() const override;
    // Every row goes; the goals mode stays.
    void Clear();
    // A game that goes on after its goals were reached: no rows and no goals, so the list never
    // answers complete again.
    void ContinueWithoutGoals();
    void ToggleMode();
    void SwitchMode(Mode newMode);
    GoalUI* FindSpawnedGoal(const std::string& conditionUID) const;

    const std::vector<engine::Ref<GoalUI>>& Goals() const { return _goals; }
    Mode PanelMode() const { return _panelMode; }
    GoalsMode CurrentGoalsMode() const { return _goalsMode; }
    bool MissionFailedByTurns() const { return _missionFailedByTurns; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GoalUI& TakeRow();
    void AddOptional(const Mission::OptionalObjective& entry);

    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<GoalUI>> _goals;
    Mode _panelMode = Mode::All;
    const Mission* _mission = nullptr;
    GoalsMode _goalsMode = GoalsMode::NoGoals;
    bool _missionFailedByTurns = false;
    int _rowCount = 0;
    std::set<std::string> _rewarded;
    engine::Subscription _languageSubscription;
};
