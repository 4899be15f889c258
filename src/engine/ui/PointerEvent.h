#pragma once

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// One pointer's situation as the interface hands it to a widget. Positions are screen pixels with
// the origin at the top-left corner, as Input reports them.
struct PointerEvent {
    long long pointerId = 0;
    Vec2 position;
    Vec2 delta;          // movement since the last event of this pointer
    Vec2 pressPosition;  // where the press began
    Vec2 wheel;          // scroll events: the wheel's turn, y > 0 away from the player
    bool dragging = false;
};

}  // namespace engine::ui
