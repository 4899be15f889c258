#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

namespace engine::ui {
class Label;
}

// The shortfall panel at the end of a turn: warns that food or water will run short or that houses
// are missing; on confirmation the controller hears the kept amount (food or water with the shortfall,
// or minerals 0 for the housing messages) through `confirmed`.
class LeavingColonistsUI : public engine::Component {
public:
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::ui::Label> amountText;

    engine::Event<Game::Amount> confirmed;

    void ShowMissing(Game::Amount missing);
    void ShowNotEnoughHouses(int colonists);
    void ShowMissingHouses(int colonists);
    void PressedYes();
    void Hide();

    const Game::Amount& Missing() const { return _missing; }

protected:
    void Awake() override;

private:
    void Show(const std::string& description, int amount);

    Game::Amount _missing;
};
