/*
 * Flips an on/off state and shows it through the alpha of a mark. Clicks and both setters meet in
 * Set, which lets an enabled group overrule the change before the mark is updated and listeners
 * are told. Membership is kept on both sides, so SetGroup and OnDestroy unregister from the old
 * group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (group) {
        group->Register(*this);
        // notify is left at its default, so the others' listeners hear that they went off.
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The group's rule: switching the last one off is refused unless the group allows it.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            // Undoes a refused switch-off; _isOn then differs from `on`, so no event is raised
            // below.
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && _isOn == on) onValueChanged.Raise(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->stateTint.a = _isOn ? 1.0f : 0.0f;
}

}  // namespace engine::ui
