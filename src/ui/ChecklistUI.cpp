/*
 * Answers questions about the checklist rows held in one grouped list. Most answers go through
 * CountingLines, which gathers the unmet rows in order; the queries then stop at the first match
 * or collect cells from all of them. Nothing is cached, so an answer changes as soon as a row's
 * finished state does.
 */
#include "ui/ChecklistUI.h"

#include "engine/scene/GameObject.h"
#include "session/ChecklistProgress.h"
#include "ui/GoalUI.h"

void ChecklistUI::Setup(const Game&, const Mission* levelMission) {
    if (!levelMission) {
        // Without a mission the object's visibility and the stored mission are left as they are.
        _noGoalsMode = true;
        return;
    }
    _mission = levelMission;
    // Hidden while no checklist is shown, so an empty panel covers nothing of the map.
    gameObject().SetActive(!_goals.empty());
}

void ChecklistUI::NewTurn(const Game& game) { TickChecklists(game); }

void ChecklistUI::TickChecklists(const Game&) {
    if (_mission) gameObject().SetActive(!_goals.empty());
}

bool ChecklistUI::ObjectivesComplete(const Game& game) {
    if (!_mission) return false;
    bool all = true;
    for (const auto& [index, lines] : _goals) {
        for (const auto& row : lines) {
            // The loop does not stop at the first unmet row, so every row gets its condition
            // checked on each call. With a mission but no rows, nothing clears the result.
            if (row && !row->CheckCondition(game)) all = false;
        }
    }
    return all && !_noGoalsMode;
}

// The pointers borrow from the rows, so use them at once and do not keep them past the rows'
// lifetime.
std::vector<const Mission::ChecklistObjective*> ChecklistUI::CountingLines() const {
    std::vector<const Mission::ChecklistObjective*> lines;
    for (const auto& [index, rows] : _goals) {
        for (const auto& row : rows) {
            if (row && !row->CurrentlyFinished()) lines.push_back(&row->ChecklistObjective());
        }
    }
    return lines;
}

bool ChecklistUI::YesWeHaveForceConditions() const {
    for (const auto* line : CountingLines()) {
        if (line->HasForce()) return true;
    }
    return false;
}

Mission::ChecklistObjectiveForce ChecklistUI::ForceConditions() const {
    for (const auto* line : CountingLines()) {
        // The first match in row order wins outright; force data of later lines is not merged in.
        if (line->HasForce()) return line->forceData;
    }
    return {};
}

bool ChecklistUI::YesWeAreWaitingForBuildingDisable() const {
    for (const auto* line : CountingLines()) {
        if (line->WaitForBuildingDisable()) return true;
    }
    return false;
}

bool ChecklistUI::YesWeAreWaitingForBuildingEnable() const {
    for (const auto* line : CountingLines()) {
        if (line->WaitForBuildingEnable()) return true;
    }
    return false;
}

bool ChecklistUI::YesWeAreWaitingForBuildingDestroy() const {
    for (const auto* line : CountingLines()) {
        if (line->WaitForBuildingDestroy()) return true;
    }
    return false;
}

// Cells to enable and cells to disable land in one list, without removing duplicates: a line with
// two cells to enable and another with one to disable give three. The flag is true if any unmet
// line sets it, even one that waits for no switching.
std::pair<std::vector<Coord>, bool> ChecklistUI::EnableDisableSpecificInstruction() const {
    std::pair<std::vector<Coord>, bool> result{{}, false};
    for (const auto* line : CountingLines()) {
        if (line->WaitForBuildingEnable())
            result.first.insert(result.first.end(), line->enableBuildingCoords.begin(),
                                line->enableBuildingCoords.end());
        if (line->WaitForBuildingDisable())
            result.first.insert(result.first.end(), line->disableBuildingCoords.begin(),
                                line->disableBuildingCoords.end());
        result.second = result.second || line->dontMindOthersToBeToggled;
    }
    return result;
}

std::vector<Coord> ChecklistUI::DestroySpecificCoords() const {
    std::vector<Coord> cells;
    for (const auto* line : CountingLines()) {
        if (line->WaitForBuildingDestroy())
            cells.insert(cells.end(), line->destroyBuildingCoords.begin(), line->destroyBuildingCoords.end());
    }
    return cells;
}

bool ChecklistUI::ColonistsCap(int& capAmount, bool) const {
    capAmount = 0;
    return false;
}

void ChecklistUI::RemoveChecklistSaves(const Mission* mission) {
    ChecklistProgress::RemoveChecklistSaves(mission);
}

void ChecklistUI::ToggleMode() { SwitchMode(_panelMode == Mode::All ? Mode::ActiveOnly : Mode::All); }

void ChecklistUI::SwitchMode(Mode newMode) {
    _panelMode = newMode;
    for (const auto& [index, rows] : _goals) {
        for (const auto& row : rows) {
            // Visibility is worked out from each row's state at the moment of the call. Showing
            // everything again also brings back the finished rows.
            if (row) row->gameObject().SetActive(newMode == Mode::All || !row->CurrentlyFinished());
        }
    }
}
