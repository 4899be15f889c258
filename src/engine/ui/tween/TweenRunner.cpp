/*
 * Passes the frame's scaled and unscaled time to the tween list.
 */
#include "engine/ui/tween/TweenRunner.h"

#include "engine/core/Time.h"
#include "engine/ui/tween/Tweens.h"

namespace engine::ui {

void TweenRunner::Update() { Tweens::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace engine::ui
