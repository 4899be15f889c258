#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class EventFunctions;
class TerraformingPanel;
class ToggleActive;
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The build controls of the game screen: the button that opens the build panel, the panel the build
// buttons stand in, the constructions left this turn, the place / place-and-more / cancel buttons, the
// rotate controls and the turn's terraforming offer cards. The build controller fills and drives them.
class BuildControlsUI : public engine::Component {
public:
    engine::Ref<engine::ui::Button> buttonBuild;
    engine::Ref<ToggleActive> buildButton;
    engine::Ref<EventFunctions> buildButtonEvents;
    engine::Ref<engine::GameObject> transformBuildButtons;
    engine::Ref<engine::ui::Label> textConstructionsCount;
    engine::Ref<engine::GameObject> buttonApply;
    engine::Ref<engine::GameObject> buttonApplyAndContinue;
    engine::Ref<engine::GameObject> buttonCancel;
    engine::Ref<engine::GameObject> panelTerraformingRotate;
    engine::Ref<engine::GameObject> terraformingPanel;
    std::vector<engine::Ref<TerraformingPanel>> terraformingPanels;

    engine::Event<> applyPressed;
    engine::Event<> applyAndContinuePressed;
    engine::Event<> cancelPressed;
    engine::Event<> rotateLeftPressed;
    engine::Event<> rotateRightPressed;
    engine::Event<> flipPressed;
    // An offer card was pressed: its index among `terraformingPanels`.
    engine::Event<int> terraformingPanelPressed;

protected:
    void Awake() override;
};
