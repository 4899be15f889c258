/*
 * Keeps a list of member toggles and enforces how many may be on. Toggle::Set calls NotifyToggleOn
 * when one goes on, which switches the others off by writing their state directly, while
 * EnsureValidState repairs the group at start and on enabling. Loops that raise events run over
 * the copy from Toggles, so listeners that join or leave do not disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle& toggle) {
    for (const Ref<Toggle>& known : _toggles) {
        if (known.Get() == &toggle) return;
    }
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is already gone are dropped along the way.
    std::erase_if(_toggles, [&](const Ref<Toggle>& known) { return !known || known.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const Ref<Toggle>& known : _toggles) {
        if (Toggle* toggle = known.Get()) toggles.push_back(toggle);
    }
    return toggles;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->IsOn()) continue;
        // Written directly rather than through Set, so the group's rule is not applied again to
        // each toggle being switched off.
        other->_isOn = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Raise(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle; the caller's setting comes
    // back after the loop.
    allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) toggle->Set(false, notify);
    allowSwitchOff = allowed;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) on.push_back(toggle);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(*toggles.front());
    }
    // More than one on (set while the group was disabled): the first keeps its state.
    const auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

}  // namespace engine::ui
