/*
 * Plays timed clips as states and moves between them on triggers or when a clip ends. Advance does
 * the work: it takes at most one transition, moves the clock, samples the clip and, at the end of
 * one that does not loop, runs the handlers before following next. Play is the single way into a
 * state and resets the clock and the ended flag.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ui {

void Animator::AddState(State state) {
    const bool first = _states.empty();
    // Copied first, because the push below moves the state's strings away.
    std::string name = state.name;
    _states.push_back(std::move(state));
    if (first && _current.empty()) Play(name);
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    _transitions.push_back(Transition{std::move(from), std::move(trigger), std::move(to)});
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& state : _states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) { _triggers.insert(name); }

void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void Animator::Play(const std::string& name, float normalizedTime) {
    const State* state = Find(name);
    if (!state) {
        Log::Warning("[Animator] No state named \"" + name + "\"");
        return;
    }
    _current = name;
    // A starting point of 0.25 in a clip of 2 seconds sets the clock to 0.5.
    _time = std::clamp(normalizedTime, 0.0f, 1.0f) * state->length;
    _ended = false;
    // Samples at once, so the new state shows without waiting for the next Advance.
    if (state->sample) state->sample(NormalizedTime());
}

float Animator::NormalizedTime() const {
    const State* state = Find(_current);
    // A clip without length counts as finished, which also avoids dividing by zero.
    if (!state || state->length <= 0) return 1.0f;
    return std::clamp(_time / state->length, 0.0f, 1.0f);
}

bool Animator::TakeTransition() {
    for (const Transition& transition : _transitions) {
        if (!transition.from.empty() && transition.from != _current) continue;
        // A transition from any state does not restart the clip it leads to while that clip plays.
        // Its trigger stays set and can fire once the clip has ended.
        if (transition.from.empty() && transition.to == _current && !_ended) continue;
        if (!_triggers.count(transition.trigger)) continue;
        // Erased before Play, whose sample callback may set the same trigger again; erasing
        // afterwards would lose that.
        _triggers.erase(transition.trigger);
        Play(transition.to);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (_states.empty()) return;
    if (_current.empty()) Play(_states.front().name);
    TakeTransition();
    const State* state = Find(_current);
    if (!state || _ended) return;
    _time += std::max(0.0f, dt) * speed;
    if (state->loop) {
        // Wrapping keeps the overshoot, so the rhythm holds: with length 1, a clock of 1.25
        // becomes 0.25.
        if (state->length > 0) {
            while (_time >= state->length) _time -= state->length;
        } else {
            _time = 0;
        }
        if (state->sample) state->sample(NormalizedTime());
        return;
    }
    if (_time < state->length) {
        if (state->sample) state->sample(NormalizedTime());
        return;
    }
    _time = state->length;
    _ended = true;
    if (state->sample) state->sample(1.0f);
    // Copies: the handlers may add states or play another one.
    const std::string ended = state->name;
    const std::string next = state->next;
    const std::function<void()> onEnd = state->onEnd;
    if (onEnd) onEnd();
    onClipEnd.Raise(ended);
    // Followed only if the handlers left this clip current and ended; a Play from a handler clears
    // _ended and so wins over next.
    if (!next.empty() && _current == ended && _ended) Play(next);
}

void Animator::Start() {
    if (_current.empty() && !_states.empty()) Play(_states.front().name);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine::ui
