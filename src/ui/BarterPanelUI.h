#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BarterButtonUI;
class EntitiesDatabase;
class Game;
class ResourceAmountUI;
class SessionState;
struct Barter;
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The barter-day panel: one slot per barter of the catalogue, the deals left today and a confirmation
// step before a trade. The trade itself is the controller's: it answers through `confirmBarter`. The
// panel's object is shown exactly while the panel is; its open button, which brings it back during the
// barter day, stands beside it under the same parent.
class BarterPanelUI : public engine::Component {
public:
    // The open button's tag, by which the tutorial finds it.
    static constexpr const char* kOpenButtonTag = "Barter Button";

    // The controller's trade: true when it was made.
    std::function<bool(const Barter&)> confirmBarter;

    std::vector<engine::Ref<BarterButtonUI>> availableBarterUIs;
    engine::Ref<engine::GameObject> barterOpenButton;
    engine::Ref<engine::GameObject> barterConfirmationPanel;
    engine::Ref<engine::ui::Label> barterConfirmationText;
    engine::Ref<engine::ui::Label> dealsLeftText;
    engine::Ref<engine::GameObject> confirmYes;
    engine::Ref<engine::GameObject> confirmNo;
    engine::Ref<engine::GameObject> confirmCancel;
    engine::Ref<engine::GameObject> close;
    std::vector<engine::Ref<ResourceAmountUI>> youGiveResourceAmountUis;
    std::vector<engine::Ref<ResourceAmountUI>> theyGiveResourceAmountUis;

    // What the panel reads: the catalogue's barters and deals per day, the figures, the barters taken
    // today (the panel's first appearance: slots taken today show as taken, one deal fewer each).
    void Setup(const EntitiesDatabase& catalogue, const Game& game, SessionState& session);
    // Before the controller opens the panel on a barter day: the deals of the day, less those already
    // made today (a game reloaded after a trade), with no offer selected.
    void RefreshBarters();
    void NewTurn();
    void ClearBarterSaves();
    // Shows the panel and its open button, unless no deal is left today.
    void Show();
    // Hides the panel, lifting a tutorial's restriction; the open button stays.
    void Hide();
    bool IsShown() const;
    // Tutorial: only the last offer is shown, and the close button too unless `disableCloseButton`.
    void SetSingleTimeRestrainToMinerals(bool disableCloseButton);

    void OnBarterButtonPressed(int slot);
    void OnBarterConfirmationPressed();
    void OnBarterNotConfirmedPressed();

    int DealsLeft() const { return _barterDealsAvailable; }
    // The offer being confirmed, or -1.
    int Selected() const { return _selected; }

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildConfirmation();
    // Slots set up from the catalogue, taken as today's list has them; deals left counted from it.
    void ReadDeals();
    void UpdateDealsLeft();
    void CoverOpenButton(bool covered);
    const Barter* SelectedBarter() const;

    const EntitiesDatabase* _catalogue = nullptr;
    const Game* _game = nullptr;
    SessionState* _session = nullptr;
    int _selected = -1;
    int _barterDealsAvailable = 0;
};
