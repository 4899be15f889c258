/*
 * Counts a label up from current to pending over several frames. The caller sets pending, starts
 * AnimateText and keeps its handle in routine, which Running and Stop use; SetAtOnce skips the
 * counting.
 */
#include "ui/ResourceTextEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/tween/Tweens.h"

ResourceTextEffect::ResourceTextEffect(engine::Ref<engine::ui::Label> label, float startDelay)
    : _label(std::move(label)), _startDelay(startDelay) {
    // The colour is read once, here, and the fade after a count returns to it.
    if (_label) _color = _label->color;
}

std::string ResourceTextEffect::CurrentAndUpdateString(int current, int update) {
    std::string text = std::to_string(current);
    if (update >= 1) return text + " (+" + std::to_string(update) + ")";
    return text + "<color=red> (" + std::to_string(update) + ")";
}

float ResourceTextEffect::SpeedFor(int difference) {
    // A difference of 50 gives 30 units per second; 0 gives 15, and 100 or more gives 45.
    const float share = std::min(1.0f, static_cast<float>(std::abs(difference)) / 100.0f);
    return std::max(minSpeed, minSpeed + (maxSpeed - minSpeed) * share);
}

void ResourceTextEffect::Write(int value, int update) {
    if (_label) _label->SetText(CurrentAndUpdateString(value, update));
}

void ResourceTextEffect::SetAtOnce(int value, int update) {
    current = pending = value;
    Write(value, update);
}

bool ResourceTextEffect::Running() const { return routine.IsRunning(); }

// current stays at the value reached, so a new count goes on from there.
void ResourceTextEffect::Stop() {
    routine.Stop();
    routine = {};
    if (_label) engine::ui::Tweens::Kill(*_label, false);
}

engine::Task<> ResourceTextEffect::AnimateText(const Game& game, Game::Resource resource) {
    // The additional delay applies only with a start delay: 0.4 waits 0.7 seconds, while 0 starts
    // at once.
    if (_startDelay > 0) co_await engine::Seconds(_startDelay + additionalDelay);
    if (_label) {
        engine::ui::Tweens::Kill(*_label, true);
        engine::ui::Tweens::Colour(*_label, engine::ui::Color::White(), fadeInDuration);
        engine::ui::Tweens::Scale(_label->gameObject(), scaleFactor, fadeInDuration);
    }
    _fraction = 0;
    const float speed = SpeedFor(pending - current);
    while (current < pending) {
        // The remainder carries over between frames. At 15 per second and 0.05-second frames, the
        // first adds 0.75 and no step; the second reaches 1.5, steps by 1 and keeps 0.5.
        _fraction += speed * engine::Time::DeltaTime();
        const float whole = std::floor(_fraction);
        _fraction -= whole;
        const int step = static_cast<int>(whole);
        if (step > 0) {
            current = std::min(current + step, pending);
            Write(current, game.GetSystem(resource).update);
        }
        if (current < pending) co_await engine::NextFrame();
    }
    // A target at or below the shown value skips the loop and is written here directly.
    current = pending;
    Write(current, game.GetSystem(resource).update);
    routine = {};
    if (_label) {
        engine::ui::Tweens::Colour(*_label, _color, fadeOutDuration);
        engine::ui::Tweens::Scale(_label->gameObject(), 1.0f, fadeOutDuration);
    }
}
