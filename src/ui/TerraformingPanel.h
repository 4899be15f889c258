#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

// A terraforming card: the icon grid of one shape and the offer it comes from. The turn's offers and
// the lab's slots show their shapes on these cards; pressing one raises `pressed`.
class TerraformingPanel : public engine::Component {
public:
    Game::Shape types;
    Game::TerraformingType terraformingType = Game::TerraformingType::Default;
    engine::Event<> pressed;

    // A card with its button, under the parent.
    static TerraformingPanel& Create(engine::GameObject& parent, const std::string& name, float width,
                                     float height);

    // Rebuilds the icon grid from `types`.
    void Reset();

private:
    engine::Ref<engine::GameObject> _grid;
};
