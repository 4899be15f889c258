#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Label;
class Toggle;
}  // namespace ui
}  // namespace engine

// One map-preset card of the sandbox panel: the preset's name and size, its days (with the saved game's
// day when that game is of this preset) and the saved game's colonists.
class SandboxPresetUI : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Label> mapSize;
    engine::Ref<engine::ui::Label> turnsCount;
    engine::Ref<engine::GameObject> colonists;
    engine::Ref<engine::ui::Label> colonistsCount;
};
