#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"
#include "model/Map.h"

class ChecklistUI;
class EntitiesDatabase;
struct Mission;
namespace engine::ui {
class Label;
}

// The cell information panel at the bottom of the game screen: the surface of an empty cell, or the
// building on it with what it makes and uses and the buttons to switch, demolish, undo or open the
// lab; while a building is placed it describes that building, while a shape is placed a terraforming
// title. It only shows; its buttons raise events the map view and the controllers act on.
class InfoPanelUI : public engine::Component {
public:
    const EntitiesDatabase* entitiesDatabase = nullptr;
    const Mission* mission = nullptr;
    engine::Ref<ChecklistUI> checklistUI;

    // A building cell is shown: (row, col, its type).
    engine::Event<int, int, Map::Building> BuildingSelected;
    engine::Event<> switchPressed;
    engine::Event<> demolishConfirmed;
    engine::Event<> undoConfirmed;
    engine::Event<> labPressed;

    // Shows a cell; the cell already shown, or one outside the map, hides the panel.
    void ShowInfo(int row, int col, const Game& game);
    // Describes the building being placed; Empty hides the panel and ends the description.
    void ShowConstructionInfo(Map::Building building, const Game& game);
    void ShowTerraforming(const Game::Shape& shape);
    void Hide();

    int GetCurrentRow() const { return _currentRow; }
    int GetCurrentCol() const { return _currentCol; }
    Map::Building CurrentConstruction() const { return _currentConstruction; }

protected:
    void Awake() override;

private:
    void SetButtons(bool toggle, bool demolish, bool undo, bool lab);

    int _currentRow = -1;
    int _currentCol = -1;
    Map::Building _currentConstruction = Map::Building::Empty;
    engine::Ref<engine::ui::Label> _textName;
    engine::Ref<engine::ui::Label> _textDescription;
    engine::Ref<engine::GameObject> _buttonDisable;
    engine::Ref<engine::GameObject> _buttonDeconstruct;
    engine::Ref<engine::GameObject> _buttonUndo;
    engine::Ref<engine::GameObject> _buttonTerraforming;
};
