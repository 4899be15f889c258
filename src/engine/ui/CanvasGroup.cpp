#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine::ui {

namespace {

// Visits the enabled groups from the object upwards until `visit` returns false or a group ignores
// its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!visit(*group)) return;
        if (group->ignoreParentGroups) return;
    }
}

// False as soon as one group on the way up (to a group that ignores its parents) says no.
bool GroupsAllow(const GameObject& object, bool CanvasGroup::*setting) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.*setting;
        return allowed;
    });
    return allowed;
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    return GroupsAllow(object, &CanvasGroup::interactable);
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object) {
    return GroupsAllow(object, &CanvasGroup::blocksRaycasts);
}

}  // namespace engine::ui
