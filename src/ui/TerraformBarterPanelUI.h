#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

class EntitiesDatabase;
class ResourceAmountUI;
class SessionState;
class TerraformBarterButtonUI;
class TerraformingPanelWithResize;
struct TerraformBarter;

// The terraforming-lab panel: one slot per lab offer of the catalogue with its price and the shape
// drawn for it this turn, marked taken when it was bought from this lab this turn. Choosing an
// affordable slot hands the shape to the build controller through `selectFeatureTerraform`; the price
// is paid when the shape is applied. An offer the colony cannot pay shows a notice with its shape and
// price instead. The panel's object is shown exactly while the panel is.
class TerraformBarterPanelUI : public engine::Component {
public:
    std::function<void(const Game::Shape&, const TerraformBarter&, Game::TerraformingType)>
        selectFeatureTerraform;

    std::vector<engine::Ref<TerraformBarterButtonUI>> availableBarterUIs;
    engine::Ref<engine::GameObject> notEnoughPanel;
    std::vector<engine::Ref<ResourceAmountUI>> youGiveResourceAmountUis;
    engine::Ref<TerraformingPanelWithResize> terraformingPanel;

    void Setup(const EntitiesDatabase& catalogue, Game& game, SessionState& session);
    // Shows the panel with every slot refreshed: today's shapes, prices, markers and purchases.
    void Show();
    // Hides the panel, every slot shown again.
    void Hide();
    bool IsShown() const;
    void OnBarterButtonPressed(int slot);
    void OnBarterNotConfirmedPressed() {}
    // Marks every slot free.
    void RefreshBarters();
    void ClearBarterSaves();

protected:
    void Awake() override;

private:
    void BuildNotice();

    const EntitiesDatabase* _catalogue = nullptr;
    Game* _game = nullptr;
    SessionState* _session = nullptr;
};
