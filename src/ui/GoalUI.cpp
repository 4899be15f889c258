/*
 * Turns a goal into one sentence on a label and tests it against the game on demand. A Set call
 * stores the goal with its kind and writes the sentence through RefreshDescription; CheckCondition
 * then tests the same goal, restyles the label through ShowMet and records a newly met checklist
 * line in ChecklistProgress. A Condition, when present, takes precedence over checklist and
 * sandbox data in both methods. A terraforming line has to be set before the player acts on it,
 * since it is judged against the surfaces copied at that moment.
 */
#include "ui/GoalUI.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Utf8.h"
#include "model/Game.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/Building.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/Condition.h"
#include "model/conditions/TurnCondition.h"
#include "session/ChecklistProgress.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

GoalUI& GoalUI::Create(engine::GameObject& parent, const std::string& name) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, 0, 36);
    rect.gameObject().AddComponent<engine::ui::LayoutElement>().preferredHeight = 36;
    engine::ui::Label& label =
        UiKit::AddLabel(UiKit::Fill(rect.gameObject(), "Text").gameObject(), "", UiStyle::kCaptionSize);
    GoalUI& row = rect.gameObject().AddComponent<GoalUI>();
    row.text = label;
    return row;
}

void GoalUI::Awake() {
    // With no label assigned yet, _textColor keeps the default from its declaration, and that is
    // the colour ShowMet gives an unmet row.
    if (text) _textColor = text->color;
}

void GoalUI::Set(std::shared_ptr<Condition> cond) {
    _condition = std::move(cond);
    _goalType = GoalType::Standard;
    RefreshDescription();
}

void GoalUI::SetAsOptional(std::shared_ptr<Condition> cond, const Mission::OptionalObjective& entry) {
    _condition = std::move(cond);
    _goalType = GoalType::Optional;
    _optionalObjective = entry;
    RefreshDescription();
}

void GoalUI::SetAsSandboxTurn(int targetTurn) {
    _sandboxTurn = targetTurn;
    _goalType = GoalType::Sandbox;
    RefreshDescription();
}

void GoalUI::SetAsSurvival() {
    _goalType = GoalType::Survival;
    RefreshDescription();
}

// Copies what the line waits for into the row. The lists are emptied first so that a reused row
// keeps nothing of its former line, and at most one of the four is then filled, as the branches
// exclude each other.
void GoalUI::SetAsChecklist(const Game& game, std::shared_ptr<Condition> cond,
                            const Mission::ChecklistObjective& line, const std::string& missionUID,
                            int checklistIndex, int objectiveIndex) {
    _condition = std::move(cond);
    _goalType = GoalType::Checklist;
    _checklistObjective = line;
    _missionUID = missionUID;
    _checklistIndex = checklistIndex;
    _checklistObjectiveIndex = objectiveIndex;
    _buildingsToDisable.clear();
    _buildingsToEnable.clear();
    _buildingsToDestroy.clear();
    _terraformingSurfaces.clear();
    _hasTerraformingSnapshot = false;
    const auto& force = line.forceData;
    if (line.applyTeffarorming && force.forceTerraformings && force.forceLocations) {
        // Remembers each cell's surface as it is now. CheckCondition compares the map with this
        // copy, so setting the line again halfway through moves its starting point.
        _hasTerraformingSnapshot = true;
        for (const Coord& cell : force.availableCoords)
            _terraformingSurfaces.emplace_back(cell, game.GetMap().GetSurface(cell.row, cell.col));
    } else if (line.WaitForBuildingDisable()) {
        _buildingsToDisable = line.disableBuildingCoords;
    } else if (line.WaitForBuildingEnable()) {
        _buildingsToEnable = line.enableBuildingCoords;
    } else if (line.WaitForBuildingDestroy()) {
        _buildingsToDestroy = line.destroyBuildingCoords;
    }
    RefreshDescription();
}

void GoalUI::RefreshDescription() {
    std::string sentence;
    const auto& line = _checklistObjective;
    const bool checklist = _goalType == GoalType::Checklist;
    // A missing building gives an empty sentence, which still replaces the label's text.
    auto buildingLine = [&](const char* key, const Building* building, std::size_t count) {
        if (!building) return std::string();
        return LanguagesManager::Localize(
            key, std::to_string(count) + SpriteAtlasMapping::GetBuildingIcon(building->id),
            building->info.localizedName());
    };
    // The first matching branch supplies the sentence. CheckCondition has its own chain of tests,
    // so a new kind of line needs a place in both. A goal with nothing to describe returns early
    // and leaves the old text standing.
    if (_condition) {
        if (_goalType == GoalType::Optional) sentence = "(optional) ";
        Condition::GenerateDescription(_condition.get(), sentence);
    } else if (checklist && line.WaitForTurn()) {
        sentence = LanguagesManager::Localize("$Game_Goal_Builder_WaitForTurn") + " " +
                   std::to_string(line.waitFotTurnNumber);
    } else if (checklist && line.applyTeffarorming) {
        sentence = LanguagesManager::Localize("$Game_Goal_Builder_UseTerraforming");
    } else if (checklist && line.WaitForBuildingDisable()) {
        sentence = buildingLine("$Game_Goal_Builder_DisableBuilding", line.disableBuilding,
                                line.disableBuildingCoords.size());
    } else if (checklist && line.WaitForBuildingEnable()) {
        sentence = buildingLine("$Game_Goal_Builder_EnableBuilding", line.enableBuilding,
                                line.enableBuildingCoords.size());
    } else if (checklist && line.WaitForBuildingDestroy()) {
        sentence = buildingLine("$Game_Goal_Builder_DestroyBuilding", line.destroyBuilding,
                                line.destroyBuildingCoords.size());
    } else if (_goalType == GoalType::Survival) {
        sentence = LanguagesManager::Localize("$Game_Goal_Builder_Survivor");
    } else if (_goalType == GoalType::Sandbox) {
        sentence =
            LanguagesManager::Localize("$Game_Goal_Builder_SandboxTurn") + " " + std::to_string(_sandboxTurn);
    } else {
        return;
    }
    if (!text) return;
    text->SetText(sentence);
    // Wrapping is only switched on here, so a shorter sentence set later keeps it. With the
    // default limit of 48, 24 ideographs count as 48 and wrap, while 47 Latin letters do not.
    if (EstimateVisualLength(sentence) >= maxSymbolsBeforeWrap) text->SetWrap(true);
}

// A survival row answers false before any restyling. For the others met starts out true, so a row
// that matches no branch counts as met.
bool GoalUI::CheckCondition(const Game& game) {
    if (_goalType == GoalType::Survival) return false;
    const bool checklist = _goalType == GoalType::Checklist;
    const std::string key =
        ChecklistProgress::LineKey(_missionUID, _checklistIndex, _checklistObjectiveIndex);
    // The earlier record only prevents a second Record call. Result and look follow the live
    // state, so a recorded line can show as unmet again.
    const bool recorded = checklist && ChecklistProgress::IsRecorded(key);
    const Map& map = game.GetMap();
    bool met = true;
    if (_condition) {
        met = _condition->Check(game);
    } else if (checklist && _checklistObjective.WaitForTurn()) {
        met = game.GetTurnNumberUI() >= _checklistObjective.waitFotTurnNumber;
    } else if (checklist && _checklistObjective.applyTeffarorming && _hasTerraformingSnapshot) {
        // One changed cell is enough, so the search starts from false: with three cells
        // remembered, altering one meets the line, and an empty snapshot never does.
        met = false;
        for (const auto& [cell, surface] : _terraformingSurfaces)
            met = met || map.GetSurface(cell.row, cell.col) != surface;
    } else if (checklist && !_buildingsToDisable.empty()) {
        // Here all listed cells have to qualify, so a single building still enabled keeps the line
        // open.
        for (const Coord& cell : _buildingsToDisable)
            met = met && map.GetEnabled(cell.row, cell.col) != Map::Enabled::Enabled;
    } else if (checklist && !_buildingsToEnable.empty()) {
        for (const Coord& cell : _buildingsToEnable)
            met = met && map.GetEnabled(cell.row, cell.col) == Map::Enabled::Enabled;
    } else if (checklist && !_buildingsToDestroy.empty()) {
        for (const Coord& cell : _buildingsToDestroy)
            met = met && map.GetBuilding(cell.row, cell.col) == Map::Building::Empty;
    } else if (_goalType == GoalType::Sandbox) {
        met = game.GetTurnNumberUI() >= _sandboxTurn;
    }
    ShowMet(met);
    if (met && checklist && !recorded) ChecklistProgress::Record(key);
    return met;
}

void GoalUI::ShowMet(bool met) {
    _struck = met;
    if (!text) return;
    std::string plain = text->Text();
    static const std::string open = "<s>";
    static const std::string close = "</s>";
    // The label may hold a fresh sentence or one struck earlier, so an existing pair of tags is
    // taken off first and repeated calls do not nest them. Of 11 characters, substr(3, 11 - 3 - 4)
    // keeps the 4 in the middle.
    const bool wrapped = plain.starts_with(open) && plain.ends_with(close);
    if (wrapped) plain = plain.substr(open.size(), plain.size() - open.size() - close.size());
    text->SetText(met ? open + plain + close : plain);
    text->color = met ? completedColor : _textColor;
}

std::pair<bool, int> GoalUI::PotentialTimeLimit() const {
    // Casting an empty pointer gives an empty pointer, so a row without a condition falls through
    // to the last return.
    if (auto turn = std::dynamic_pointer_cast<TurnCondition>(_condition)) return {true, turn->turn};
    if (auto all = std::dynamic_pointer_cast<AndCondition>(_condition)) {
        for (const auto& child : all->conditions) {
            if (auto turn = std::dynamic_pointer_cast<TurnCondition>(child)) return {true, turn->turn};
        }
    }
    return {false, std::numeric_limits<int>::max()};
}

void GoalUI::Clear() {
    // An unstruck row already has the unmet look. The goal and its entry in ChecklistProgress stay
    // as they are.
    if (_struck) ShowMet(false);
}

int GoalUI::EstimateVisualLength(const std::string& value) {
    int length = 0;
    // Decoding first makes the loop count characters, not bytes: an ideograph in these ranges
    // takes three bytes in UTF-8 but adds 2. Two Latin letters and two ideographs give 1 + 1 + 2 +
    // 2 = 6. The ideographic full stop, U+3002, lies outside the ranges and adds 1.
    for (char32_t c : engine::ui::Utf8::Decode(value)) {
        const bool wide =
            (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF);
        length += wide ? 2 : 1;
    }
    return length;
}
