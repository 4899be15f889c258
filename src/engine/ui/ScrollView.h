#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

// A viewport onto content larger than itself, moved by dragging (with inertia) and by the wheel.
// The content never leaves the viewport's edges. Normalised positions run 0..1: horizontal 0 is the
// left end, vertical 1 is the top. The viewport clips what it shows (it gets a RectMask).
class ScrollView : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    // Defaults to the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of velocity kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 60.0f;

    Event<Vec2> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    // The content's bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }

    // Moves the content by a distance in canvas units, then keeps it inside the edges.
    void ScrollBy(Vec2 delta);

    bool TakesDrag() const override { return IsActiveAndEnabled(); }
    bool TakesScroll() const override { return IsActiveAndEnabled(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Keeps the content inside the viewport; true when it moved.
    bool Clamp();
    void Notify();

    bool _dragging = false;
    Vec2 _dragStartContent;
    Vec2 _dragStartPointer;
    Vec2 _lastContent;
    Vec2 _velocity;
    Vec2 _lastNotified{-1, -1};
};

}  // namespace engine::ui
