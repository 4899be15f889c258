#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The game screen around the map: the top bar with the day, the score and the resource counters, the
// end-turn button with its checklist lock, the terraforming warnings with the skip control, the
// "terraforming not placed" notice, the toasts and the in-game menu. The controller writes the labels
// and hears the controls through the events.
class HudUI : public engine::Component {
public:
    engine::Ref<engine::ui::Label> textPeople;
    engine::Ref<engine::ui::Label> textHouses;
    engine::Ref<engine::ui::Label> textFood;
    engine::Ref<engine::ui::Label> textWater;
    engine::Ref<engine::ui::Label> textMinerals;
    engine::Ref<engine::ui::Label> textEnergy;
    engine::Ref<engine::ui::Label> textScore;
    engine::Ref<engine::ui::Label> textTurnNumber;
    engine::Ref<engine::ui::Button> buttonEndTurn;
    std::vector<engine::Ref<engine::GameObject>> panelsUseTerraformingWarning;
    engine::Ref<engine::GameObject> tutorialEndTurn;
    engine::Ref<engine::GameObject> tutorialConstruction;
    engine::Ref<engine::GameObject> tutorialOk;
    engine::Ref<engine::GameObject> tutorialPlus;
    engine::Ref<engine::GameObject> tutorialRotateLeft;
    engine::Ref<engine::GameObject> tutorialRotateRight;
    engine::Ref<engine::GameObject> checklistBlockEndTurn;
    engine::Ref<engine::GameObject> terraformNotAppliedPanel;
    engine::Ref<engine::GameObject> newColonistsRoot;
    engine::Ref<engine::ui::Label> menuDescriptionText;

    engine::Event<> endTurnPressed;
    engine::Event<> skipTerraformPressed;
    // The in-game menu: an entry was picked (0 exit, 1 restart), the pick was confirmed.
    engine::Event<int> menuOptionSelected;
    engine::Event<> menuOptionConfirmed;

    // A short notice over the map that goes by itself (colonists who arrived without a choice).
    void ShowToast(const std::string& text);
    void ShowMenu(bool shown);

protected:
    void Awake() override;

private:
    void BuildTopBar();
    void BuildControls();
    void BuildMenu();

    engine::Ref<engine::GameObject> _menu;
};
