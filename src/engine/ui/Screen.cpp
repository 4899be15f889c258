/*
 * Holds one process-wide screen state behind static functions, with no locking.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine::ui {

namespace {

struct State {
    int width = 1920;
    int height = 1080;
    Rect safeArea;  // empty: the whole screen
};

// Built on first use, so it is ready even for calls made during static initialisation.
State& Current() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() { return Current().width; }

int Screen::Height() { return Current().height; }

void Screen::SetSize(int width, int height) {
    Current().width = std::max(1, width);
    Current().height = std::max(1, height);
}

Rect Screen::SafeArea() {
    const State& state = Current();
    // The full rectangle is worked out per call, so without a set area it follows later size
    // changes.
    if (state.safeArea.w <= 0 || state.safeArea.h <= 0) {
        return {0, 0, static_cast<float>(state.width), static_cast<float>(state.height)};
    }
    return state.safeArea;
}

void Screen::SetSafeArea(Rect area) { Current().safeArea = area; }

void Screen::Reset() { Current() = State(); }

}  // namespace engine::ui
