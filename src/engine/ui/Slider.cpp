/*
 * Holds a number inside a range and shows it through the anchors of a fill and a handle rectangle.
 * Setters, range changes and pointer input all end in Set, which clamps, stores, moves the
 * rectangles and then tells listeners if asked. Presses and drags are first turned into a fraction
 * of the track by MoveToPointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    _min = min;
    // std::clamp needs _min <= _max, so SetRange(5, 2) gives the range 5 to 5.
    _max = std::max(min, max);
    Set(_value, false);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, false);
}

float Slider::Clamp(float value) const {
    // NaN would pass through std::clamp; it and both infinities become the minimum instead.
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * normalized); }

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Compared after clamping and rounding: with whole numbers at 3, setting 3.2 raises nothing.
    const bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Picks up direct writes to the public direction, fillRect and handleRect, which do not go
    // through Set.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reversed = IsReversed();
    const int axis = IsVertical() ? 1 : 0;
    auto set = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, reversed ? 1.0f - t : 0.0f);
        set(fill->anchorMax, reversed ? 1.0f : t);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    MoveToPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) { MoveToPointer(event); }

void Slider::MoveToPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // The fill's or the handle's parent is the track the value runs along.
    RectTransform* track = RectTransform::Of(gameObject());
    if (RectTransform* handle = handleRect.Get(); handle && handle->ParentRect()) {
        track = handle->ParentRect();
    } else if (RectTransform* fill = fillRect.Get(); fill && fill->ParentRect()) {
        track = fill->ParentRect();
    }
    if (!track) return;
    const Rect r = track->GetRect();
    const Vec2 local = track->ScreenToLocalPoint(event.position);
    // With r.x = -50, r.w = 200 and local.x = 0, t is 0.25; a track without size gives 0.
    float t = IsVertical() ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    if (IsReversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

}  // namespace engine::ui
