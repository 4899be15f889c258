#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

class TerraformingPanelWithResize;
struct TerraformBarter;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// One offer slot of the terraforming lab: the shape drawn for it today on its card and its price, each
// resource marked when the colony is short of it, and a mark once it was bought from this lab today.
class TerraformBarterButtonUI : public engine::Component {
public:
    // One resource of the price, with its icon, amount and not-enough marker.
    struct IconResource {
        Game::Resource resource = Game::Resource::Mineral;
        engine::Ref<engine::GameObject> icon;
        engine::Ref<engine::GameObject> missing;
        int amount = 0;
        engine::Ref<engine::ui::Label> amountText;
    };

    std::vector<IconResource> youGiveIcons;
    engine::Ref<TerraformingPanelWithResize> terraformingPanel;
    engine::Ref<engine::ui::Button> button;
    std::vector<engine::Ref<engine::GameObject>> enableOnBarterDeal;
    std::vector<engine::Ref<engine::GameObject>> disableOnBarterDeal;
    // The offer shown, or null.
    const TerraformBarter* barter = nullptr;

    // A slot `width` x `height` with a price entry for every resource, under the parent.
    static TerraformBarterButtonUI& Create(engine::GameObject& parent, const std::string& name, float width,
                                           float height);

    // Shows the offer: its price (first entry of each resource) and today's shape, with its markers.
    void Setup(const TerraformBarter& offer, const Game& game);
    // Forgets the offer and hides every price icon.
    void Clear();
    void SetBarterDealState(bool dealWasMade);
    bool DealWasMade() const { return _dealWasMade; }
    // Each price icon's marker shows exactly when the colony is short of that resource.
    void UpdateMissing();

    // The card's cells and offer kind.
    const Game::Shape& Terraforming() const;
    Game::TerraformingType TerraformingType() const;

protected:
    void OnEnable() override { UpdateMissing(); }

private:
    const Game* _game = nullptr;
    bool _dealWasMade = false;
};
