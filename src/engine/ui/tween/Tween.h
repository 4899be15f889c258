#pragma once

#include <functional>
#include <memory>

#include "engine/ui/tween/Easing.h"

namespace engine::ui {

// Something that changes over time, run by Tweens every frame: a value tween or a sequence. It may
// wait first, repeat (restarting or going back and forth, a negative count forever) and report its
// completion. It is bound to a target: when the target is destroyed the tween dies quietly, and
// Tweens::Kill(target) stops every tween of it. Settings return the tween so they chain.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType { Restart, Yoyo };

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times it runs in all (1 = once); -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (it keeps going while the game is paused).
    Tween& SetUnscaled(bool unscaled);
    Tween& SetTarget(const void* target, std::weak_ptr<const void> life);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // After each run of a loop.
    Tween& OnStepComplete(std::function<void()> callback);

    // Stops it; with `complete` it first jumps to its end (values, callbacks, OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end of its last loop (an endless one: of the current loop) and finishes.
    void Complete();
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused; }
    bool IsComplete() const { return _completed; }
    int CompletedLoops() const { return _completedLoops; }
    const void* Target() const { return _target; }
    bool IsUnscaled() const { return _unscaled; }
    // One run, without delay and loops.
    virtual float LoopDuration() const = 0;

    // Moves it on by dt seconds; false once it has finished or been killed.
    bool Advance(float dt);
    // Delay and every loop; negative for endless tweens.
    float TotalDuration() const;
    // Owned by a sequence, which runs it; Tweens leaves it alone.
    bool IsNested() const { return _nested; }
    // The target it was bound to is gone.
    bool TargetLost() const { return _hasTarget && _life.expired(); }

protected:
    Tween() = default;
    // Shows the state at `time` seconds into the current loop (0..LoopDuration). `reversed` tells
    // that a yoyo loop runs backwards.
    virtual void Goto(float time, bool reversed) = 0;
    // Called once, just before the tween first changes anything: captures start values.
    virtual void OnFirstStart() {}
    // Back to the start of a loop (a restarting sequence fires its callbacks again).
    virtual void OnLoopRestart() {}
    float Eased(float linear) const { return Easing::Evaluate(_ease, linear); }

private:
    friend class Sequence;
    void Finish();
    // A sequence places its child at `time` seconds from the child's own start (delay included).
    void GotoFromSequence(float time);
    void ResetForSequenceLoop();
    void EnsureStarted();

    Ease _ease = Ease::OutQuad;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    const void* _target = nullptr;
    std::weak_ptr<const void> _life;
    bool _hasTarget = false;
    std::function<void()> _onComplete, _onKill, _onStepComplete;

    float _elapsed = 0;  // within the current loop, after the delay
    float _delayLeft = -1;
    int _completedLoops = 0;
    bool _started = false;
    bool _paused = false;
    bool _killed = false;
    bool _completed = false;
    bool _nested = false;
};

}  // namespace engine::ui
