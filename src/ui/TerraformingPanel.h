#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"
#include "model/Game.h"

namespace engine::ui {
class GridLayout;
}

// A terraforming card: the icon grid of one shape and the offer it comes from. The turn's offers and
// the lab's slots show their shapes on these cards; pressing an offer card raises `pressed`.
class TerraformingPanel : public engine::Component {
public:
    // The shape's cells row by row; empty shows an empty card.
    Game::Shape types;
    Game::TerraformingType terraformingType = Game::TerraformingType::Default;
    engine::Ref<engine::ui::GridLayout> gridLayoutGroup;
    engine::Event<> pressed;

    // A card that takes presses, with its light frame, under the parent.
    static TerraformingPanel& Create(engine::GameObject& parent, const std::string& name, float width,
                                     float height);

    // Rebuilds the icon grid from `types`: 2 columns for a shape of 4 cells, 3 for every other size.
    void Reset();
    static int ColumnsFor(std::size_t cells) { return cells == 4 ? 2 : 3; }
    // Space between the card's frame and its icons.
    static constexpr float kInset = 10;
    // The icons the grid shows now, in order (the cells being taken down by a rebuild not included).
    std::size_t IconCount() const;

protected:
    // A card also builds itself before its first frame, when no one has yet.
    void Start() override;
    // Puts the icon grid on the card's own object.
    static void AddGrid(TerraformingPanel& card);
    // The room the icons of a shape this many columns wide have: the grid's own rectangle.
    virtual engine::ui::Vec2 GridRoom(int columns) const;

private:
    bool _built = false;
};
