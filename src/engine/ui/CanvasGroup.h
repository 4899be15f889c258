#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Settings shared by an object and everything below it: an alpha that multiplies theirs, whether
// their controls take input, and whether they catch the pointer at all (an input-blocking group).
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one no longer count for the object and its children.
    bool ignoreParentGroups = false;

    // The product of the enabled groups' alphas from the object upwards.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsAllowRaycasts(const GameObject& object);
};

}  // namespace engine::ui
