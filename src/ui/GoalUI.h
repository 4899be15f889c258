#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"
#include "model/Coord.h"
#include "model/Map.h"
#include "model/catalogue/Mission.h"

class Condition;
class Game;
namespace engine::ui {
class Label;
}

// One line of the goal list or of the guided checklist: a mission goal, an optional objective, a
// checklist line, the sandbox turn target or the survival goal. Writes its own text, checks itself
// against the running game and shows a met line struck through in the completion colour.
class GoalUI : public engine::Component {
public:
    enum class GoalType { Standard = 0, Optional = 1, Checklist = 2, Sandbox = 3, Survival = 4 };

    engine::Ref<engine::ui::Label> text;
    engine::ui::Color completedColor{0.24f, 0.75f, 0.45f, 1};
    int maxSymbolsBeforeWrap = 48;

    // Builds the row's label under its object (the row template).
    static GoalUI& Create(engine::GameObject& parent, const std::string& name);

    void Set(std::shared_ptr<Condition> cond);
    void SetAsOptional(std::shared_ptr<Condition> cond, const Mission::OptionalObjective& entry);
    void SetAsSandboxTurn(int targetTurn);
    void SetAsSurvival();
    void SetAsChecklist(const Game& game, std::shared_ptr<Condition> cond,
                        const Mission::ChecklistObjective& line, const std::string& missionUID,
                        int checklistIndex, int objectiveIndex);

    void RefreshDescription();
    bool CheckCondition(const Game& game);
    // The row's first turn limit: (true, turn) of a turn goal at the top or among the direct children
    // of an And goal; (false, the largest int) otherwise.
    std::pair<bool, int> PotentialTimeLimit() const;
    void SetRewardApplied() { _rewardApplied = true; }
    // Back to the unmet look; nothing else changes.
    void Clear();

    const std::shared_ptr<Condition>& GetCondition() const { return _condition; }
    GoalType Type() const { return _goalType; }
    bool Optional() const { return _goalType == GoalType::Optional; }
    bool Checklist() const { return _goalType == GoalType::Checklist; }
    bool CurrentlyFinished() const { return _struck; }
    bool RewardApplied() const { return _rewardApplied; }
    const Mission::OptionalObjective& OptionalObjective() const { return _optionalObjective; }
    const Mission::ChecklistObjective& ChecklistObjective() const { return _checklistObjective; }

    // The visual length of a text: 2 for each kana, ideograph or Hangul syllable, 1 for any other.
    static int EstimateVisualLength(const std::string& text);

protected:
    void Awake() override;

private:
    void ShowMet(bool met);

    std::shared_ptr<Condition> _condition;
    GoalType _goalType = GoalType::Standard;
    Mission::OptionalObjective _optionalObjective;
    Mission::ChecklistObjective _checklistObjective;
    std::string _missionUID;
    int _checklistIndex = 0;
    int _checklistObjectiveIndex = 0;
    int _sandboxTurn = 0;
    std::vector<std::pair<Coord, Map::Surface>> _terraformingSurfaces;
    bool _hasTerraformingSnapshot = false;
    std::vector<Coord> _buildingsToDisable, _buildingsToEnable, _buildingsToDestroy;
    bool _rewardApplied = false;
    bool _struck = false;
    engine::ui::Color _textColor{0.91f, 0.93f, 0.96f, 1};
};
