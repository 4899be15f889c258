/*
 * Drives the layout pass with two recursive walks per axis: Calculate fills the sizes cached in
 * the layout groups, and Control lets the controllers use them to set rectangles. Objects that are
 * inactive or being destroyed are skipped along with everything below them, as are children
 * without a RectTransform.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

namespace {

bool Takes(const GameObject& object) { return object.ActiveInHierarchy() && !object.IsDestroying(); }

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!Takes(root.gameObject())) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis);
    }
}

void LayoutRebuilder::Calculate(RectTransform& rect, int axis) {
    for (GameObject* child : rect.gameObject().Children()) {
        if (!Takes(*child)) continue;
        if (RectTransform* childRect = RectTransform::Of(*child)) Calculate(*childRect, axis);
    }
    // Runs after the recursion because a group's totals are built from sizes its children have
    // already cached.
    for (LayoutGroup* group : rect.gameObject().GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->CalculateLayoutInput(axis);
    }
}

void LayoutRebuilder::Control(RectTransform& rect, int axis) {
    const auto controllers = rect.gameObject().GetComponents<LayoutController>();
    // Self controllers go first so that a group on the same object places its children within the
    // final size.
    for (bool self : {true, false}) {
        for (LayoutController* controller : controllers) {
            // LayoutController is not a Component itself, so the enabled flag is reached by a
            // cross-cast.
            const auto* component = dynamic_cast<const Component*>(controller);
            if (component && !component->Enabled()) continue;
            if (controller->ControlsSelf() == self) controller->SetLayout(axis);
        }
    }
    for (GameObject* child : rect.gameObject().Children()) {
        if (!Takes(*child)) continue;
        if (RectTransform* childRect = RectTransform::Of(*child)) Control(*childRect, axis);
    }
}

}  // namespace engine::ui
