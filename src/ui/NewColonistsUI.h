#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

// The arrival panel: says how many arriving colonists can be housed and lets the player choose with a
// slider how many to take in. The controller hears the choice through `takeColonists`.
class NewColonistsUI : public engine::Component {
public:
    engine::Ref<engine::ui::Label> amountLabel;
    engine::Ref<engine::ui::Label> situationLabel;
    engine::Ref<engine::ui::Label> takeButtonText;
    engine::Ref<engine::ui::Slider> amountSlider;
    std::vector<engine::Ref<engine::GameObject>> toDisableOnZero;

    // The number chosen, when the take button is pressed.
    engine::Event<int> takeColonists;
    // Raised whenever the panel is hidden.
    engine::Event<> PanelDisabled;

    // The free living space and the number arriving.
    void UpdateControls(int livingSpaceAvailable, int arrivingColonists);
    void SetSingleTimeRestrain(int fixedAmount);
    void SliderChanged();
    void TakePressed();
    void Show();
    void Hide();

    int TakeAmount() const { return _takeAmount; }

protected:
    void Awake() override;
    void OnDisable() override { PanelDisabled.Raise(); }

private:
    int _takeAmount = -1;
};
