#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

struct Barter;
namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace ui
}  // namespace engine

// One offer slot of the barter panel: the resources the player gives and those they get, each with its
// amount, and a mark once the offer was taken today. Pressing it raises its button's onClick.
class BarterButtonUI : public engine::Component {
public:
    // One resource the slot can show on one side, with its icon and amount.
    struct IconResource {
        Game::Resource resource = Game::Resource::Mineral;
        engine::Ref<engine::GameObject> icon;
        engine::Ref<engine::ui::Label> amountText;
    };

    std::vector<IconResource> youGiveIcons;
    std::vector<IconResource> theyGiveIcons;
    engine::Ref<engine::ui::Button> button;
    std::vector<engine::Ref<engine::GameObject>> enableOnBarterDeal;
    std::vector<engine::Ref<engine::GameObject>> disableOnBarterDeal;
    // The offer shown, or null.
    const ::Barter* barter = nullptr;

    // A slot `width` wide with an entry for every resource on both sides, under the parent.
    static BarterButtonUI& Create(engine::GameObject& parent, const std::string& name, float width);

    // Shows the barter's amounts (first entry of each resource); resources it does not name stay hidden.
    void Setup(const ::Barter& offer);
    // Forgets the barter and hides every icon.
    void Clear();
    // Taken offers show their mark and can no longer be pressed.
    void SetBarterDealState(bool dealWasMade);
    bool DealWasMade() const { return _dealWasMade; }

private:
    engine::Ref<engine::ui::CanvasGroup> _content;
    bool _dealWasMade = false;
};
