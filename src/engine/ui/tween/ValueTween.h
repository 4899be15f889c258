#pragma once

#include <functional>

#include "engine/ui/tween/Tween.h"

namespace engine::ui {

// A tween of one value from where it stands when the tween starts to a goal: `capture` reads the
// start value, `apply` is given the eased progress 0..1 and sets the value in between.
class ValueTween : public Tween {
public:
    ValueTween(float duration, std::function<void()> capture, std::function<void(float eased)> apply);

    float LoopDuration() const override { return _duration; }

protected:
    void Goto(float time, bool reversed) override;
    void OnFirstStart() override;

private:
    float _duration;
    std::function<void()> _capture;
    std::function<void(float)> _apply;
};

}  // namespace engine::ui
