#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// A small state machine of timed clips for panel entrances and effects. Each state plays a clip of
// a given length (sampling it with the normalised time 0..1), and may move on to a next state when
// it ends. Named triggers, once set, stay set until a transition takes them or they are reset; a
// transition from a state (or from any state) fires on its trigger. When a clip that does not loop
// reaches its end, onClipEnd is raised with the state's name (and its own onEnd runs): the
// animation-end event. Runs on game time in Update, unless unscaled.
class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 0;  // seconds; 0 ends on the first step (a looping state of 0 just rests)
        bool loop = false;
        std::function<void(float normalizedTime)> sample;
        std::function<void()> onEnd;
        std::string next;  // entered when the clip ends; empty: stay at the end
    };

    float speed = 1.0f;
    bool useUnscaledTime = false;
    Event<const std::string&> onClipEnd;

    // The first state added is the default, entered when the animator starts.
    void AddState(State state);
    // `from` empty: from any state (not into itself again while it plays).
    void AddTransition(std::string from, std::string trigger, std::string to);
    bool HasState(const std::string& name) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }

    // Enters a state at once (unknown names are logged and ignored).
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const { return _current; }
    float NormalizedTime() const;
    bool IsInState(const std::string& name) const { return _current == name; }

    // Moves the clock on; Update calls it with the frame's time.
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    struct Transition {
        std::string from, trigger, to;
    };
    const State* Find(const std::string& name) const;
    bool TakeTransition();

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::set<std::string> _triggers;
    std::string _current;
    float _time = 0;
    bool _ended = false;
};

}  // namespace engine::ui
