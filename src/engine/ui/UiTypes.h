#pragma once

namespace engine::ui {

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // The same colour with its alpha multiplied by `factor`.
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    // Straight-line blend: t = 0 gives `from`, t = 1 gives `to`.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

// A point or a size in canvas units.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    static constexpr Vec2 Lerp(const Vec2& from, const Vec2& to, float t) {
        return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    }
};

// An axis-aligned rectangle: x, y of its corner and its width and height.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
    // The overlap of two rectangles; empty (w or h 0) when they do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        float l = x > o.x ? x : o.x;
        float t = y > o.y ? y : o.y;
        float r = Right() < o.Right() ? Right() : o.Right();
        float b = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
        return {l, t, r > l ? r - l : 0, b > t ? b - t : 0};
    }
};

}  // namespace engine::ui
