#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class EntitiesDatabase;
class Game;
class SessionState;
struct Barter;
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The barter-day panel: one slot per barter of the catalogue, the deals left today and a confirmation
// step. The trade itself is the controller's: it answers through `confirmBarter`.
class BarterPanelUI : public engine::Component {
public:
    // The controller's trade: true when it was made.
    std::function<bool(const Barter&)> confirmBarter;

    // What the panel reads: the catalogue's barters and deals per day, the figures, the barters taken.
    void Setup(const EntitiesDatabase& catalogue, const Game& game, SessionState& session);
    void RefreshBarters();
    void NewTurn();
    void ClearBarterSaves();
    void Show();
    void Hide();
    bool IsShown() const;

    void OnBarterButtonPressed(int slot);
    void OnBarterConfirmationPressed();
    void OnBarterNotConfirmedPressed();

    int DealsLeft() const { return _barterDealsAvailable; }

protected:
    void Awake() override;

private:
    void UpdateDealsLeft();
    bool Affordable(const Barter& barter) const;

    const EntitiesDatabase* _catalogue = nullptr;
    const Game* _game = nullptr;
    SessionState* _session = nullptr;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _slotsRoot;
    engine::Ref<engine::GameObject> _confirmation;
    engine::Ref<engine::ui::Label> _confirmationText;
    engine::Ref<engine::ui::Label> _dealsLeftText;
    engine::Ref<engine::GameObject> _confirmYes;
    std::vector<engine::Ref<engine::ui::Button>> _slots;
    std::vector<bool> _taken;
    int _selected = -1;
    int _barterDealsAvailable = 0;
};
