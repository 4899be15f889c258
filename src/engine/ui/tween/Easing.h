#pragma once

namespace engine::ui {

// The shapes a tween's progress can follow.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce
};

// Maps a tween's linear progress to its eased progress.
class Easing {
public:
    // t is clamped to 0..1; the result is 0 at 0 and 1 at 1 (between, Back overshoots).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine::ui
