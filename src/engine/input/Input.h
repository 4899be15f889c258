#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// What the player's pointer, fingers, wheel and keys do in the current frame. The frame loop calls
// BeginFrame once per frame and then Feeds the frame's events (from SDL, a script or a test); game
// code reads the result during the frame. Main thread only.
//
// The primary touch (the first finger down while no other is) drives the pointer and its primary
// button, as a phone's single touch does; the mouse's primary button in turn stands in for a single
// touch (id kMouseTouchId) when no finger is down. So code written for either reads both.
class Input {
public:
    static constexpr int kPrimaryButton = 0;
    static constexpr int kSecondaryButton = 1;
    static constexpr int kMiddleButton = 2;
    static constexpr int kButtonCount = 3;
    // The id of the touch the mouse stands in for; real fingers may not use it.
    static constexpr long long kMouseTouchId = -1;
    // More fingers than this are ignored (logged).
    static constexpr int kMaxTouches = 10;

    // Starts a new frame: clears the pressed/released flags and the wheel, drops the touches that
    // ended last frame and marks the others Stationary with no movement.
    static void BeginFrame();
    // Applies one event to the current frame. Bad events (a button out of range, a position that is
    // not a finite number, a reserved touch id) are logged and ignored.
    static void Feed(const InputEvent& event);
    // Tests: no button, no touch, pointer at the origin. Also puts the focus back.
    static void Reset();

    // Drawable pixels, origin top-left.
    static glm::vec2 PointerPosition();
    // Held now; went down this frame; went up this frame. A press and release within one frame
    // reports both Down and Up but not held. Buttons out of range answer false.
    static bool GetButton(int button);
    static bool GetButtonDown(int button);
    static bool GetButtonUp(int button);

    // The wheel's turn this frame; y > 0 is away from the player (scroll up).
    static glm::vec2 WheelDelta();

    // The touches of this frame, including those that ended or were cancelled in it, in the order
    // they began.
    static int TouchCount();
    static const std::vector<Touch>& Touches();
    // Index out of range: logged, and a touch with id 0 that has ended.
    static const Touch& GetTouch(int index);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace engine
