#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

// A value between a minimum and a maximum chosen by dragging along the control. The fill
// rectangle stretches from the start to the value and the handle sits at the value, both inside
// their parents' rectangles.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // A maximum below the minimum is taken as equal to it.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamped (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool TakesDrag() const override { return TakesPress(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void MoveToPointer(const PointerEvent& event);
    float Clamp(float value) const;
    bool IsVertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    // The value grows towards the left or downwards.
    bool IsReversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

}  // namespace engine::ui
