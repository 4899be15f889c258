#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

namespace {

Ref<Selectable>& Selected() {
    static Ref<Selectable> selected;
    return selected;
}

}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    if (Selected().Get() == this) return State::Selected;
    return State::Normal;
}

Selectable* Selectable::CurrentSelected() { return Selected().Get(); }

void Selectable::Select() { Selected() = Ref<Selectable>(this); }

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
    _pressed = false;
    _hovered = false;
    if (Selected().Get() == this) Selected().Reset();
    ApplyState();
}

void Selectable::LateUpdate() { ApplyState(); }

Graphic* Selectable::Target() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Selectable::ApplyState() {
    Graphic* target = Target();
    if (!target) return;
    const State state = CurrentState();
    if (transition == Transition::ColorTint) {
        switch (state) {
            case State::Normal:
                target->stateTint = colors.normal;
                break;
            case State::Highlighted:
                target->stateTint = colors.highlighted;
                break;
            case State::Pressed:
                target->stateTint = colors.pressed;
                break;
            case State::Selected:
                target->stateTint = colors.selected;
                break;
            case State::Disabled:
                target->stateTint = colors.disabled;
                break;
        }
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            switch (state) {
                case State::Normal:
                    image->SetOverrideSprite("");
                    break;
                case State::Highlighted:
                    image->SetOverrideSprite(sprites.highlighted);
                    break;
                case State::Pressed:
                    image->SetOverrideSprite(sprites.pressed);
                    break;
                case State::Selected:
                    image->SetOverrideSprite(sprites.selected);
                    break;
                case State::Disabled:
                    image->SetOverrideSprite(sprites.disabled);
                    break;
            }
        }
    }
}

}  // namespace engine::ui
