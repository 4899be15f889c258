#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Coord.h"
#include "model/catalogue/Mission.h"

class Game;
class GoalUI;

// The guided checklist of the game screen: walks the player through the mission's checklists, keeps
// their progress in the preferences and, while one is shown, tells the game-scene controller what the
// tutorial restricts (blocking flags, waits on buildings, forced buildings, cells and shapes, the
// arrival cap). It answers; the controller enforces.
class ChecklistUI : public engine::Component {
public:
    enum class Mode { All = 0, ActiveOnly = 1 };

    // The blocking flags of the checklists shown.
    bool YesWeAreBlockingNextTurnButton = false;
    bool YesWeAreBlockingTerraforming = false;
    bool YesWeAreBlockingBarters = false;
    bool YesWeAreaBlockingColonists = false;
    bool YesWeAreBlockingConstructionCounting = false;
    bool YesWeAreaBlockingDeconstruction = false;
    bool YesWeAreaBlockingSwitchOnOff = false;
    // Storage for the controller: whether its map watches for a checklist wait are subscribed.
    bool SubscribedForEnableAction = false;
    bool SubscribedForDestroyAction = false;

    void Setup(const Game& game, const Mission* levelMission);
    void NewTurn(const Game& game);
    void TickChecklists(const Game& game);
    // Checks every line, completes finished checklists and recomputes the blocking flags.
    bool ObjectivesComplete(const Game& game);

    bool YesWeHaveForceConditions() const;
    // The force data of the first unmet line that has some; all off when none has.
    Mission::ChecklistObjectiveForce ForceConditions() const;
    bool YesWeAreWaitingForBuildingDisable() const;
    bool YesWeAreWaitingForBuildingEnable() const;
    bool YesWeAreWaitingForBuildingDestroy() const;
    // The cells whose buildings may be switched, and whether others may be switched too.
    std::pair<std::vector<Coord>, bool> EnableDisableSpecificInstruction() const;
    std::vector<Coord> DestroySpecificCoords() const;
    // Whether the arrivals are fixed by a tutorial, and to how many.
    bool ColonistsCap(int& capAmount, bool force) const;

    static void RemoveChecklistSaves(const Mission* mission);

    void ToggleMode();
    void SwitchMode(Mode newMode);
    Mode PanelMode() const { return _panelMode; }
    const Mission* GetMission() const { return _mission; }

private:
    // The unmet lines of the checklists shown.
    std::vector<const Mission::ChecklistObjective*> CountingLines() const;

    const Mission* _mission = nullptr;
    bool _noGoalsMode = false;
    Mode _panelMode = Mode::All;
    std::vector<std::pair<int, std::vector<engine::Ref<GoalUI>>>> _goals;
};
