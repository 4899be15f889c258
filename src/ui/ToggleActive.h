#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// A show/hide switch for a target object and its companions (the companions hide while the target
// shows): the build panel's button, the lab face of a build button.
class ToggleActive : public engine::Component {
public:
    engine::Ref<engine::GameObject> toggleTarget;
    std::vector<engine::Ref<engine::GameObject>> disableTargets;

    // Hides the companions first when the target is hidden, then flips the target.
    void Toggle();
    // Sets every companion to the target's current visibility, then flips the target.
    void FullToggle();
    bool isOn() const;
};
