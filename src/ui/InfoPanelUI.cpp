/*
 * Shows the name of the selected cell, or of the building being placed, with the actions that
 * apply to it. Awake builds the frame and leaves it hidden; the Show methods fill the same labels
 * and buttons, and presses leave as events. The current cell makes a second selection of it close
 * the panel, and a construction in progress blocks cell selection until ShowConstructionInfo is
 * called with Empty.
 */
#include "ui/InfoPanelUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

namespace {

// Water nearby changes the title of Land only; the other surfaces ignore the flag. Empty and any
// value outside the enum reach the last return.
const char* SurfaceTitle(Map::Surface surface, bool watered) {
    switch (surface) {
        case Map::Surface::Land:
            return watered ? "$Game_Surface_Farmland" : "$Game_Surface_Land";
        case Map::Surface::Wasteland:
            return "$Game_Surface_Wasteland";
        case Map::Surface::Rock:
            return "$Game_Surface_Rock";
        case Map::Surface::Minerals:
            return "$Game_Surface_Minerals";
        case Map::Surface::Water:
            return "$Game_Surface_Water";
        case Map::Surface::Empty:
            break;
    }
    return "$Game_Surface_Empty";
}

}  // namespace

void InfoPanelUI::Awake() {
    engine::ui::RectTransform& frame = UiKit::Place(gameObject(), "Info Panel", 560, 744, 800, 220);
    UiKit::AddImage(frame.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true);
    _textName = UiKit::AddLabel(UiKit::Place(frame.gameObject(), "Name", 32, 20, 736, 44).gameObject(), "",
                                UiStyle::kTitleSize);
    _textDescription =
        UiKit::AddLabel(UiKit::Place(frame.gameObject(), "Description", 32, 66, 736, 60).gameObject(), "",
                        UiStyle::kCaptionSize, UiStyle::kMuted);
    engine::ui::RectTransform& buttons =
        UiKit::Place(frame.gameObject(), "Buttons", 32, 128, 736, UiStyle::kTouchSize);
    auto& row = buttons.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing;
    // The click handler keeps a reference to the event, not a copy, so the event passed in has to
    // live as long as the button. A local one would not do.
    auto button = [&](const char* name, const char* key, engine::Event<>& raised) {
        engine::ui::Button& made =
            UiKit::Button(buttons.gameObject(), name, LanguagesManager::Localize(key), 176);
        (void)made.onClick.Add([&raised] { raised.Raise(); });
        return engine::Ref<engine::GameObject>(made.gameObject());
    };
    _buttonDisable = button("Info Switch", "$Game_Panel_Info_SwitchOff", switchPressed);
    _buttonDeconstruct = button("Info Demolish", "$Game_Panel_Info_Demolish", demolishConfirmed);
    _buttonUndo = button("Info Undo", "$Game_Panel_Info_Undo", undoConfirmed);
    _buttonTerraforming = button("Info Open Lab", "$Game_Panel_Info_OpenLab", labPressed);
    gameObject().SetActive(false);
}

void InfoPanelUI::SetButtons(bool toggle, bool demolish, bool undo, bool lab) {
    if (_buttonDisable) _buttonDisable->SetActive(toggle);
    if (_buttonDeconstruct) _buttonDeconstruct->SetActive(demolish);
    if (_buttonUndo) _buttonUndo->SetActive(undo);
    if (_buttonTerraforming) _buttonTerraforming->SetActive(lab);
}

void InfoPanelUI::Hide() {
    // Forgetting the cell lets the next selection of it open the panel again instead of counting
    // as a repeat.
    _currentRow = _currentCol = -1;
    gameObject().SetActive(false);
}

void InfoPanelUI::ShowInfo(int row, int col, const Game& game) {
    if (_currentConstruction != Map::Building::Empty) return;
    const Map& map = game.GetMap();
    // Selecting (2, 3) opens the panel, selecting it again hides it and resets the cell to -1, and
    // a third time opens it anew. A cell off the map closes the panel too.
    if ((row == _currentRow && col == _currentCol) || !map.InRange(row, col)) {
        Hide();
        return;
    }
    _currentRow = row;
    _currentCol = col;
    const Map::Building building = map.GetBuilding(row, col);
    std::string title;
    bool toggle = false;
    bool removal = false;
    if (building == Map::Building::Empty) {
        title = LanguagesManager::Localize(SurfaceTitle(map.GetSurface(row, col), map.IsWatered(row, col)));
    } else {
        const Game::BuildingInfo& info = Game::GetInfo(building);
        title = info.localizedName();
        toggle = game.CanToggle(building, info, row, col) == Game::ToggleAbility::ToggleAvailable &&
                 !game.DoNotAllowSwitchOnOff;
        removal = !game.DoNotAllowDeconstruction;
        // Listeners run when the current cell is already stored but the labels and buttons still
        // show the previous selection.
        BuildingSelected.Raise(row, col, building);
    }
    if (_textName) _textName->SetText(title);
    if (_textDescription) _textDescription->SetText("");
    // Decides between the two ways of removal: a building placed this turn offers undo, an older
    // one demolition. They never appear together, and DoNotAllowDeconstruction withholds both.
    const bool builtThisTurn = game.TurnBuildedCoords().count(Coord(row, col)) > 0;
    const bool lab = building != Map::Building::Empty &&
                     game.TerraformFeatureAvailable(row, col) != Game::TerraformFeatureStatus::NotAvailable;
    SetButtons(toggle, removal && !builtThisTurn, removal && builtThisTurn, lab);
    gameObject().SetActive(true);
}

void InfoPanelUI::ShowConstructionInfo(Map::Building building, const Game&) {
    // Stored before the test, so passing Empty lifts the block in ShowInfo as well as hiding the
    // panel. That Hide also drops a cell selected before construction began.
    _currentConstruction = building;
    if (building == Map::Building::Empty) {
        Hide();
        return;
    }
    if (_textName) _textName->SetText(Game::GetInfo(building).localizedName());
    if (_textDescription) _textDescription->SetText("");
    SetButtons(false, false, false, false);
    gameObject().SetActive(true);
}

// Replaces the contents only; visibility, the current cell and the construction state stay as they
// were.
void InfoPanelUI::ShowTerraforming(const Game::Shape&) {
    if (_textName) _textName->SetText(LanguagesManager::Localize("$Game_Panel_Terraforming"));
    if (_textDescription) _textDescription->SetText("");
    SetButtons(false, false, false, false);
}
