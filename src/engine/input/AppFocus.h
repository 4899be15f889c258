#pragma once

#include "engine/core/Event.h"

namespace engine {

// Whether the app has the player's attention (window focused, app in the foreground), and the event
// raised when that changes. Main thread only.
class AppFocus {
public:
    // True until told otherwise: a window that opens is assumed to be looked at.
    static bool HasFocus();
    // Raises Changed only when the value really changes.
    static void Set(bool focused);
    // Receives the new value.
    static Event<bool>& Changed();

    // Tests: focused again, no subscribers.
    static void Reset();
};

}  // namespace engine
