#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;
class UiDrawList;

// Something visible in a rectangle: the base of images and labels. Its colour tints what it
// draws; with raycastTarget it catches the pointer (and blocks what lies beneath).
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // A second tint that controls apply for their states (pressed, disabled, a checkmark's on/off),
    // kept apart from `color` so that tweens and code can own that one.
    Color stateTint;

    RectTransform* rectTransform() const;
    // Appends its quads, with every alpha multiplied by `alpha` (the canvas groups above it).
    virtual void Draw(UiDrawList& list, float alpha) const = 0;
    // Whether a point of its own space lies on it.
    virtual bool HitsLocalPoint(Vec2 local) const;

    void SetAlpha(float alpha) { color.a = alpha; }
    float Alpha() const { return color.a; }
};

}  // namespace engine::ui
