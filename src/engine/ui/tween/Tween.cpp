/*
 * Drives a tween's life: waiting, looping, completing and being killed, while subclasses only show
 * a given moment through Goto. A free tween is moved by Advance, which accumulates frame time; a
 * child of a sequence is placed by GotoFromSequence, which works out loop and position afresh from
 * an absolute time. Both start it lazily, after the delay, so start values are captured just
 * before the first change. Once killed, a tween is not revived by anything here.
 */
#include "engine/ui/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 and 0 becomes 1, so the tests on _loops elsewhere never
    // meet zero.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target, std::weak_ptr<const void> life) {
    _target = target;
    _life = std::move(life);
    // An empty weak pointer also reads as expired, so this flag tells a tween that was never bound
    // from one whose target is gone.
    _hasTarget = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    _onStepComplete = std::move(callback);
    return *this;
}

void Tween::EnsureStarted() {
    if (_started) return;
    _started = true;
    OnFirstStart();
}

bool Tween::Advance(float dt) {
    if (_killed) return false;
    if (TargetLost()) {
        // Nothing left to animate: it dies without touching anything.
        _killed = true;
        return false;
    }
    if (_paused) return true;
    // The delay is picked up on the first unpaused Advance, so SetDelay still counts until then
    // and has no effect on this countdown afterwards.
    if (_delayLeft < 0) _delayLeft = _delay;
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return true;
        // The part of the frame beyond the delay goes into the run: 0.5 s of delay and a 0.6 s
        // frame leave 0.1 s.
        dt = -_delayLeft;
        _delayLeft = 0;
    }
    EnsureStarted();
    const float duration = LoopDuration();
    _elapsed += std::max(0.0f, dt);
    // Several loops may pass in one long frame; each fires its step completion.
    while (!_killed) {
        const bool reversed = _loopType == LoopType::Yoyo && (_completedLoops % 2 == 1);
        if (_elapsed < duration) {
            Goto(_elapsed, reversed);
            return true;
        }
        // Shows the exact end before moving on, however far the frame overshot. With 0.7 s elapsed
        // and 0.3 s loops, two loops complete and the third stands at about 0.1 s.
        Goto(duration, reversed);
        ++_completedLoops;
        if (_onStepComplete) _onStepComplete();
        if (_killed) return false;  // the callback may kill it
        if (_loops >= 0 && _completedLoops >= _loops) {
            Finish();
            return false;
        }
        _elapsed = duration > 0 ? _elapsed - duration : 0;
        OnLoopRestart();
        if (duration <= 0) {
            // A zero-length endless loop runs once per frame, not forever within one.
            Goto(0, _loopType == LoopType::Yoyo && (_completedLoops % 2 == 1));
            return true;
        }
    }
    return false;
}

void Tween::Finish() {
    _completed = true;
    // Set before the callbacks, so a Kill or Complete called from inside them returns at once.
    // OnKill also follows a normal completion.
    _killed = true;
    if (_onComplete) _onComplete();
    if (_onKill) _onKill();
}

void Tween::Complete() {
    if (_killed) return;
    if (TargetLost()) {
        _killed = true;
        return;
    }
    EnsureStarted();
    // The loop it ends in: the last one, or for an endless tween the one running now. A yoyo loop of
    // odd index runs backwards, so an even number of yoyo runs ends where it began.
    const int lastLoop = _loops > 0 ? _loops - 1 : _completedLoops;
    const bool endsReversed = _loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    Goto(LoopDuration(), endsReversed);
    // Loops that were jumped over are counted as done, but OnStepComplete is not called for them.
    _completedLoops = _loops > 0 ? _loops : _completedLoops + 1;
    Finish();
}

float Tween::TotalDuration() const {
    if (_loops < 0) return -1.0f;
    // The delay is counted once, not per loop: 0.5 s of delay and three 2 s loops make 6.5 s.
    return _delay + LoopDuration() * static_cast<float>(_loops);
}

void Tween::GotoFromSequence(float time) {
    // A killed child stays where it is, but one that ended by completing can still be placed, for
    // instance when the sequence runs backwards.
    if (_killed && !_completed) return;
    if (TargetLost()) return;
    if (time < _delay) return;
    EnsureStarted();
    const float duration = LoopDuration();
    float local = time - _delay;
    int loop = 0;
    if (duration > 0) {
        loop = static_cast<int>(local / duration);
        if (_loops >= 0 && loop >= _loops) {
            // Stays at the end of the last loop instead of the start of one too many: with three 2
            // s loops, time 6 gives loop 2 at 2 s, and time 5 gives loop 2 at 1 s.
            loop = _loops - 1;
            local = duration;
        } else {
            local -= duration * static_cast<float>(loop);
        }
    } else {
        local = 0;
    }
    Goto(local, _loopType == LoopType::Yoyo && loop % 2 == 1);
    if (_loops >= 0 && time >= TotalDuration() && !_completed) {
        // Guards OnComplete against firing again while the sequence runs on past the child.
        // _killed stays unset, so the child can play in the next pass.
        _completed = true;
        if (_onComplete) _onComplete();
    }
}

void Tween::ResetForSequenceLoop() {
    // _started is kept, so a repeated pass reuses the start values captured the first time.
    _completed = false;
    OnLoopRestart();
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        // Complete ends in Finish, which calls OnKill itself; going on from here would call it
        // twice.
        Complete();
        return;
    }
    _killed = true;
    if (_onKill) _onKill();
}

}  // namespace engine::ui
