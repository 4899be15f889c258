#pragma once

namespace engine::ui {

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// A point or a size in canvas units.
struct Vec2 {
    float x = 0, y = 0;
};

// An axis-aligned rectangle: x, y of its corner and its width and height.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

}  // namespace engine::ui
