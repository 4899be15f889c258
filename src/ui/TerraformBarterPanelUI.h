#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

class EntitiesDatabase;
class SessionState;
class TerraformingPanel;
struct TerraformBarter;

// The terraforming-lab panel: one slot per lab offer of the catalogue with its price and the shape
// drawn for it this turn, marked taken when it was bought from this lab this turn. Choosing an
// affordable slot hands the shape to the build controller through `selectFeatureTerraform`; the price
// is paid when the shape is applied.
class TerraformBarterPanelUI : public engine::Component {
public:
    std::function<void(const Game::Shape&, const TerraformBarter&, Game::TerraformingType)>
        selectFeatureTerraform;

    void Setup(const EntitiesDatabase& catalogue, Game& game, SessionState& session);
    // Shows the panel with every slot refreshed.
    void Show();
    void Hide();
    bool IsShown() const;
    void OnBarterButtonPressed(int slot);
    void ClearBarterSaves();

protected:
    void Awake() override;

private:
    const EntitiesDatabase* _catalogue = nullptr;
    Game* _game = nullptr;
    SessionState* _session = nullptr;
    engine::Ref<engine::GameObject> _slotsRoot;
    engine::Ref<engine::GameObject> _notEnoughPanel;
    std::vector<engine::Ref<TerraformingPanel>> _slots;
};
