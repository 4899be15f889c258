/*
 * Turns elapsed time into eased progress for the apply closure.
 */
#include "engine/ui/tween/ValueTween.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

ValueTween::ValueTween(float duration, std::function<void()> capture, std::function<void(float eased)> apply)
    : _duration(std::max(0.0f, duration)), _capture(std::move(capture)), _apply(std::move(apply)) {}

void ValueTween::OnFirstStart() {
    if (_capture) _capture();
}

void ValueTween::Goto(float time, bool reversed) {
    // No duration counts as finished, which also avoids dividing by zero. Reversing comes before
    // easing: 0.25 becomes 0.75, then is eased.
    float t = _duration > 0 ? std::clamp(time / _duration, 0.0f, 1.0f) : 1.0f;
    if (reversed) t = 1.0f - t;
    if (_apply) _apply(Eased(t));
}

}  // namespace engine::ui
