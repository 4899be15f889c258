/*
 * Advances the tweens on each Update with the frame's two delta times.
 */
#include "engine/ui/TweenRunner.h"

#include "engine/core/Time.h"
#include "engine/ui/Tweens.h"

namespace engine::ui {

void TweenRunner::Update() { Tweens::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace engine::ui
