/*
 * Switches one target object on or off together with a list of others that give way to it.
 */
#include "ui/ToggleActive.h"

#include "engine/scene/GameObject.h"

bool ToggleActive::isOn() const { return toggleTarget && toggleTarget->ActiveSelf(); }

void ToggleActive::Toggle() {
    if (!toggleTarget) return;
    if (!toggleTarget->ActiveSelf()) {
        for (const auto& target : disableTargets) {
            if (target) target->SetActive(false);
        }
    }
    toggleTarget->SetActive(!toggleTarget->ActiveSelf());
}

// Unlike Toggle, which leaves the others off, this turns them back on when the target closes.
void ToggleActive::FullToggle() {
    if (!toggleTarget) return;
    const bool shown = toggleTarget->ActiveSelf();
    for (const auto& target : disableTargets) {
        if (target) target->SetActive(shown);
    }
    toggleTarget->SetActive(!shown);
}
