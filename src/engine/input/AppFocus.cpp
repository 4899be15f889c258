/*
 * Keeps one focus flag and one event for the whole process, and raises the event when the flag
 * flips.
 */
#include "engine/input/AppFocus.h"

namespace engine {

namespace {

bool focus = true;

Event<bool>& ChangedEvent() {
    static Event<bool> changed;
    return changed;
}

}  // namespace

bool AppFocus::HasFocus() { return focus; }

void AppFocus::Set(bool focused) {
    if (focused == focus) return;
    // Stored before the raise, so a subscriber that asks HasFocus gets the new value.
    focus = focused;
    ChangedEvent().Raise(focused);
}

Event<bool>& AppFocus::Changed() { return ChangedEvent(); }

void AppFocus::Reset() {
    focus = true;
    ChangedEvent().Clear();
}

}  // namespace engine
