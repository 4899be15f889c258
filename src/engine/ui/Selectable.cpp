/*
 * Derives a control's visual state from its flags, its interactability and the shared selection,
 * then writes it to the target graphic. Pointer handlers change the flags; ApplyState reads the
 * state afresh through CurrentState, and LateUpdate repeats it, so changes that come without an
 * event show as well.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

namespace {

// One reference shared by all controls, so selecting one deselects the last.
Ref<Selectable>& Selected() {
    static Ref<Selectable> selected;
    return selected;
}

// What a state shows, from a colour block or a sprite set (both name their states alike).
template <class T, class Block>
const T& ForState(Selectable::State state, const T& normal, const Block& block) {
    switch (state) {
        case Selectable::State::Normal:
            return normal;
        case Selectable::State::Highlighted:
            return block.highlighted;
        case Selectable::State::Pressed:
            return block.pressed;
        case Selectable::State::Selected:
            return block.selected;
        case Selectable::State::Disabled:
            return block.disabled;
    }
    return normal;
}

}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order is the priority: a control released under the pointer shows Highlighted, and Selected
// once the pointer leaves.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    if (Selected().Get() == this) return State::Selected;
    return State::Normal;
}

Selectable* Selectable::CurrentSelected() { return Selected().Get(); }

void Selectable::Select() { Selected() = Ref<Selectable>(this); }

// Sets the flag only; the look follows in LateUpdate.
void Selectable::OnPointerEnter(const PointerEvent&) { _hovered = true; }

void Selectable::OnPointerExit(const PointerEvent&) { _hovered = false; }

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    Select();
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ApplyState();
}

void Selectable::Awake() { Target(); }

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Cleared so that the control does not come back still pressed or hovered when enabled again.
    _pressed = false;
    _hovered = false;
    if (Selected().Get() == this) Selected().Reset();
    ApplyState();
}

void Selectable::LateUpdate() { ApplyState(); }

Graphic* Selectable::Target() {
    // Looked up again whenever the reference is empty, so a graphic added later is found.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Selectable::ApplyState() {
    Graphic* target = Target();
    if (!target) return;
    const State state = CurrentState();
    if (transition == Transition::ColorTint) {
        target->stateTint = ForState(state, colors.normal, colors);
    } else if (transition == Transition::SpriteSwap) {
        // Stands for Normal, which the sprite set has no entry for; ForState returns it by
        // reference.
        static const std::string kOwnSprite;
        // A target that is not an Image is left unchanged.
        if (auto* image = dynamic_cast<Image*>(target))
            image->SetOverrideSprite(ForState(state, kOwnSprite, sprites));
    }
}

}  // namespace engine::ui
