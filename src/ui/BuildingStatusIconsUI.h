#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class GridLayout;
}
}  // namespace engine

// The small cluster of icons over a building that does not work, naming why: no cable link, no tunnel
// link, no water, no workers, no energy, or switched off by the player. A board in the map facing the
// camera; its icons keep their own order whatever the order of the reasons.
class BuildingStatusIconsUI : public engine::Component {
public:
    enum class Reasons {
        NoCommunications = 0,
        NoTunnels = 1,
        NoWater = 2,
        NoWorkers = 3,
        NoEnergy = 4,
        SwitchedOff = 5
    };
    static constexpr int kReasonCount = 6;
    // The board's side in its own units, and in world units.
    static constexpr float kSide = 100.0f;
    static constexpr float kWorldSide = 0.5f;

    engine::Ref<engine::ui::GridLayout> gridLayoutGroup;
    // An icon's size as a share of the board: alone, and beside others.
    glm::vec2 sizeIfSingle{1.0f, 1.0f};
    glm::vec2 sizeIfMoreThenOne{0.5f, 0.5f};
    engine::Ref<engine::GameObject> iconNoCommunications;
    engine::Ref<engine::GameObject> iconNoTunnels;
    engine::Ref<engine::GameObject> iconNoWater;
    engine::Ref<engine::GameObject> iconNoWorkers;
    engine::Ref<engine::GameObject> iconNoEnergy;
    engine::Ref<engine::GameObject> iconSwitchedOff;

    // A cluster under the parent at the point (in the parent's frame), turned to face a camera tilted
    // down by `cameraTilt` degrees.
    static BuildingStatusIconsUI& Create(engine::GameObject& parent, glm::vec3 point, float cameraTilt);

    // Shows the icons of the reasons. Switched off says nothing more when something else is wrong too,
    // so it is dropped from the reasons when there are others.
    void Setup(std::vector<Reasons>& reasons);
    void Clear();

    // The icons shown, in the cluster's own order.
    std::vector<Reasons> ShownIcons() const;
    // The cell size the grid has now, in board units.
    glm::vec2 IconSize() const;

private:
    engine::GameObject* Icon(Reasons reason) const;
};
