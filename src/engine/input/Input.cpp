/*
 * Folds a stream of input events into one process-wide picture of the current frame, which the
 * getters then read. BeginFrame has to run before the frame's events are fed, because it wipes the
 * one-frame flags, the wheel and the movement of the touches. Feed checks an event first and then
 * updates buttons, keys and touches through the small helpers. Mouse and fingers are mirrored into
 * each other there, with guards so that one press is not counted twice. Losing the focus lets go
 * of everything that is held.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/AppFocus.h"

namespace engine {

namespace {

// Has to cover every value of Key, because the key's enum value indexes the array with no range
// check.
constexpr int kKeyCount = 1;

// `held` lasts until the release, while `down` and `up` last until the next BeginFrame. A press
// and release in one frame leave held false and both flags true.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    glm::vec2 pointer{0.0f};
    std::array<ButtonState, Input::kButtonCount> buttons{};
    std::array<ButtonState, kKeyCount> keys{};
    glm::vec2 wheel{0.0f};
    std::vector<Touch> touches;
    // Empty while no finger has that role, also when the mouse is what holds the primary button.
    std::optional<long long> primaryTouch;  // the finger that drives the pointer
};

State& S() {
    static State state;
    return state;
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Looks only at touches still on the screen; one that ended this frame stays in the list but is
// not found, so late moves and releases for it do nothing.
Touch* FindDown(long long id) {
    for (Touch& touch : S().touches) {
        if (touch.id == id && touch.IsDown()) return &touch;
    }
    return nullptr;
}

int DownCount() {
    return static_cast<int>(std::count_if(S().touches.begin(), S().touches.end(),
                                          [](const Touch& touch) { return touch.IsDown(); }));
}

// A repeated press while held changes nothing, so a key that auto-repeats reports `down` once.
void Press(ButtonState& state) {
    if (state.held) return;
    state.held = true;
    state.down = true;
}

// Without a press before it this does nothing, so a release that arrives after LoseFocus does not
// report `up`.
void Release(ButtonState& state) {
    if (!state.held) return;
    state.held = false;
    state.up = true;
}

void MoveTouch(Touch& touch, glm::vec2 position) {
    // Adds up over the frame: moves from x 10 to 15 and then to 18 give a delta of 8.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began this frame keeps Began even if it also moves.
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

// Returns false, with nothing changed, when the id is already down or the limit is reached.
// Touches that ended this frame do not count towards the limit.
bool BeginTouch(long long id, glm::vec2 position) {
    State& s = S();
    if (FindDown(id) != nullptr) return false;
    if (DownCount() >= Input::kMaxTouches) {
        Log::Warning("[Input] More than " + std::to_string(Input::kMaxTouches) + " fingers at once; touch " +
                     std::to_string(id) + " is ignored");
        return false;
    }
    // A finger that lifted and came back within one frame replaces its ended report.
    std::erase_if(s.touches, [id](const Touch& touch) { return touch.id == id; });
    s.touches.push_back(Touch{id, position, glm::vec2(0.0f), TouchPhase::Began});
    return true;
}

void EndTouch(Touch& touch, glm::vec2 position) {
    // Moves first, so the last stretch is part of the delta; the phase is then overwritten with
    // Ended.
    MoveTouch(touch, position);
    touch.phase = TouchPhase::Ended;
}

bool ValidButton(int button) {
    if (button >= 0 && button < Input::kButtonCount) return true;
    Log::Warning("[Input] Pointer button " + std::to_string(button) + " is not one of 0, 1 and 2; ignored");
    return false;
}

void LoseFocus() {
    // Nothing stays held while the player is away, but no release is reported either: a press
    // cut short by the system is not a tap.
    State& s = S();
    for (ButtonState& button : s.buttons) button.held = false;
    for (ButtonState& key : s.keys) key.held = false;
    for (Touch& touch : s.touches) {
        if (touch.IsDown()) touch.phase = TouchPhase::Canceled;
    }
    // The next finger to touch can become the primary one.
    s.primaryTouch.reset();
}

}  // namespace

void Input::BeginFrame() {
    State& s = S();
    for (ButtonState& button : s.buttons) button.down = button.up = false;
    for (ButtonState& key : s.keys) key.down = key.up = false;
    s.wheel = glm::vec2(0.0f);
    // Ended touches are removed here and not when they end, so game code has the rest of that
    // frame to see them.
    std::erase_if(s.touches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : s.touches) {
        touch.deltaPosition = glm::vec2(0.0f);
        touch.phase = TouchPhase::Stationary;
    }
}

void Input::Feed(const InputEvent& event) {
    using Type = InputEvent::Type;
    State& s = S();
    // These four types carry no position to check; their `position` is left out of the test.
    const bool positional = event.type != Type::Wheel && event.type != Type::Focus &&
                            event.type != Type::KeyDown && event.type != Type::KeyUp;
    if (positional && !Finite(event.position)) {
        Log::Warning("[Input] An input event without a usable position is ignored: " + event.Describe());
        return;
    }
    const bool touch =
        event.type == Type::TouchDown || event.type == Type::TouchMove || event.type == Type::TouchUp;
    if (touch && event.id == kMouseTouchId) {
        Log::Warning("[Input] Touch id " + std::to_string(kMouseTouchId) +
                     " belongs to the mouse; the event is ignored");
        return;
    }

    switch (event.type) {
        case Type::PointerDown:
            if (!ValidButton(event.button)) return;
            s.pointer = event.position;
            // Tested before Press, which would set `held` and make the condition false. With a
            // finger down, or the button already held by one, the mouse adds no touch of its own.
            if (event.button == kPrimaryButton && !s.buttons[kPrimaryButton].held && DownCount() == 0) {
                BeginTouch(kMouseTouchId, event.position);
            }
            Press(s.buttons[event.button]);
            break;
        case Type::PointerUp:
            if (!ValidButton(event.button)) return;
            s.pointer = event.position;
            if (event.button == kPrimaryButton) {
                // There is no such touch when fingers were down at the press or the focus was lost
                // since; the button is still released below.
                if (Touch* mouse = FindDown(kMouseTouchId)) EndTouch(*mouse, event.position);
            }
            Release(s.buttons[event.button]);
            break;
        case Type::PointerMove:
            s.pointer = event.position;
            if (Touch* mouse = FindDown(kMouseTouchId)) MoveTouch(*mouse, event.position);
            break;
        case Type::TouchDown:
            if (!BeginTouch(event.id, event.position)) return;
            // A finger takes the pointer only if no other finger has it and the mouse is not
            // holding the button. Other fingers are listed as touches but leave pointer and button
            // alone.
            if (!s.primaryTouch && !s.buttons[kPrimaryButton].held) {
                s.primaryTouch = event.id;
                s.pointer = event.position;
                Press(s.buttons[kPrimaryButton]);
            }
            break;
        case Type::TouchMove: {
            Touch* finger = FindDown(event.id);
            if (finger == nullptr) return;  // a finger that came down while we were away
            MoveTouch(*finger, event.position);
            // Comparing with an empty optional is false, so with no primary finger the pointer
            // stays put.
            if (s.primaryTouch == event.id) s.pointer = event.position;
            break;
        }
        case Type::TouchUp: {
            Touch* finger = FindDown(event.id);
            if (finger == nullptr) return;
            EndTouch(*finger, event.position);
            if (s.primaryTouch == event.id) {
                s.primaryTouch.reset();
                s.pointer = event.position;
                Release(s.buttons[kPrimaryButton]);
            }
            break;
        }
        case Type::Wheel:
            if (!Finite(event.wheel)) {
                Log::Warning("[Input] A wheel turn that is not a finite number is ignored");
                return;
            }
            // Several turns in one frame add up: 1 and then 2 read as 3.
            s.wheel += event.wheel;
            break;
        case Type::Focus:
            // Runs before AppFocus raises its event, so subscribers already find the buttons
            // released and the touches cancelled.
            if (!event.focused) LoseFocus();
            AppFocus::Set(event.focused);
            break;
        case Type::KeyDown:
            Press(s.keys[static_cast<int>(event.key)]);
            break;
        case Type::KeyUp:
            Release(s.keys[static_cast<int>(event.key)]);
            break;
    }
}

void Input::Reset() {
    // Replaces the whole state, including flags and touches of the current frame.
    S() = State{};
    AppFocus::Reset();
}

glm::vec2 Input::PointerPosition() { return S().pointer; }

bool Input::GetButton(int button) { return button >= 0 && button < kButtonCount && S().buttons[button].held; }

bool Input::GetButtonDown(int button) {
    return button >= 0 && button < kButtonCount && S().buttons[button].down;
}

bool Input::GetButtonUp(int button) { return button >= 0 && button < kButtonCount && S().buttons[button].up; }

glm::vec2 Input::WheelDelta() { return S().wheel; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

// Refers to the live list, which BeginFrame and Feed change; do not hold the reference or an
// iterator across them.
const std::vector<Touch>& Input::Touches() { return S().touches; }

const Touch& Input::GetTouch(int index) {
    // One shared touch, so the reference returned for a bad index stays valid.
    static const Touch none{0, glm::vec2(0.0f), glm::vec2(0.0f), TouchPhase::Ended};
    if (index < 0 || index >= TouchCount()) {
        Log::Warning("[Input] There is no touch " + std::to_string(index) + " this frame (" +
                     std::to_string(TouchCount()) + " touches)");
        return none;
    }
    return S().touches[static_cast<std::size_t>(index)];
}

// Key's value is used as the index directly, unlike the buttons, which are range-checked.
bool Input::GetKey(Key key) { return S().keys[static_cast<int>(key)].held; }

bool Input::GetKeyDown(Key key) { return S().keys[static_cast<int>(key)].down; }

bool Input::GetKeyUp(Key key) { return S().keys[static_cast<int>(key)].up; }

}  // namespace engine
