#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

// One cell of a terraforming card: the picture of one terraforming kind. The map view's preview
// shows the same pictures, so both read them from here.
class TerraformingIcon : public engine::Component {
public:
    // The sprite of each kind, by the kind's value (Bomb to Empty).
    using Icons = std::array<std::string, 7>;

    Icons icons = DefaultIcons();
    engine::Ref<engine::ui::Image> image;
    Game::Terraforming kind = Game::Terraforming::Empty;

    static const Icons& DefaultIcons();
    // The sprite of a kind; a value outside the kinds shows the empty cell.
    static const std::string& SpriteName(Game::Terraforming kind);

    // An icon of the given side under the parent, on a tile so that the outline of its shape reads at
    // a glance; it shows its kind from its first frame.
    static TerraformingIcon& Create(engine::GameObject& parent, const std::string& name, float side,
                                    Game::Terraforming kind);

    // Shows the sprite of `kind` now.
    void Refresh();

protected:
    void Start() override { Refresh(); }
};
