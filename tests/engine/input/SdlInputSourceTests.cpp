/*
 * Fills SDL events by hand and checks what Translate makes of them, so no SDL start-up, window or
 * device is needed. The fixture first gives the source a surface size, because positions are
 * scaled by it; the static helpers then set the fields that tell one case from another and leave
 * the rest zero. The returned list is compared with the expected events, and an empty list means
 * that the event was dropped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/SdlInputSource.h"

using engine::InputEvent;
using engine::SdlInputSource;

namespace {

// A window of 640x360 screen units drawn at twice the density.
class SdlInputSourceTest : public ::testing::Test {
protected:
    // Both axes have the factor 2 (1280/640 and 720/360), so a mouse at 100, 50 is expected at
    // pixel 200, 100.
    void SetUp() override { source.SetSurface(640, 360, 1280, 720); }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        return event;
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, not in screen units. They
    // scale by the pixel size alone: 0.5 of 1280 is 640.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.touchId = device;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // A repeat other than 0 marks a key-down sent because the key is still held.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }

    static SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = y;
        // The cast cuts 1.5 down to 1, so a test that expects 1.5 passes only if the precise field
        // is used.
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.direction = direction;
        return event;
    }

    // Comparing with a list of one also fails when an event is translated into two.
    std::vector<InputEvent> One(const InputEvent& event) const { return {event}; }

    SdlInputSource source;
};

}  // namespace

TEST_F(SdlInputSourceTest, MouseButtonsBecomePointerEventsInPixels) {
    EXPECT_EQ(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)),
              One(InputEvent::PointerDown({200, 100}, 0)));
    // SDL numbers the middle button 2 and the right one 3, while the pointer events expect right
    // as 1 and middle as 2. Subtracting one from the SDL number would swap them.
    EXPECT_EQ(source.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2)),
              One(InputEvent::PointerUp({2, 4}, 1)));
    EXPECT_EQ(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0)),
              One(InputEvent::PointerDown({0, 0}, 2)));
    EXPECT_TRUE(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)).empty());
}

TEST_F(SdlInputSourceTest, MouseMotionBecomesAPointerMove) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 320;
    event.motion.y = 180;
    EXPECT_EQ(source.Translate(event), One(InputEvent::PointerMove({640, 360})));
}

TEST_F(SdlInputSourceTest, FingersBecomeTouchesScaledToThePixels) {
    EXPECT_EQ(source.Translate(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f)),
              One(InputEvent::TouchDown(3, {640, 180})));
    EXPECT_EQ(source.Translate(Finger(SDL_FINGERMOTION, 3, 1.0f, 1.0f)),
              One(InputEvent::TouchMove(3, {1280, 720})));
    EXPECT_EQ(source.Translate(Finger(SDL_FINGERUP, 3, 0.0f, 0.0f)), One(InputEvent::TouchUp(3, {0, 0})));
}

TEST_F(SdlInputSourceTest, EventsSdlMakesUpForTheOtherDeviceAreDropped) {
    // SDL can report one touch as a mouse click too, and one click as a touch. Such copies carry a
    // reserved device id; letting them through would count one press twice.
    EXPECT_TRUE(
        source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
}

TEST_F(SdlInputSourceTest, WheelKeepsItsPhysicalDirection) {
    EXPECT_EQ(source.Translate(Wheel(1.5f)), One(InputEvent::Wheel(1.5f)));
    // Flipped means that SDL has already reversed the sign, for instance under natural scrolling,
    // so it is reversed back. The other argument is a negated zero, which compares equal to plain
    // zero.
    EXPECT_EQ(source.Translate(Wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED)), One(InputEvent::Wheel(-1.0f, -0.0f)));
}

TEST_F(SdlInputSourceTest, FocusComesFromTheWindowAndTheAppLifecycle) {
    EXPECT_EQ(source.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)), One(InputEvent::Focus(false)));
    EXPECT_EQ(source.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), One(InputEvent::Focus(true)));
    EXPECT_TRUE(source.Translate(Window(SDL_WINDOWEVENT_MOVED)).empty());
    // Lifecycle events carry no window data, so the type alone must decide the focus.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(source.Translate(background), One(InputEvent::Focus(false)));
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(source.Translate(foreground), One(InputEvent::Focus(true)));
}

TEST_F(SdlInputSourceTest, EscapeAndBackAreTheEscapeKeyAndRepeatsAreDropped) {
    EXPECT_EQ(source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)),
              One(InputEvent::KeyDown(engine::Key::Escape)));
    // SDLK_AC_BACK is what the Android back button sends.
    EXPECT_EQ(source.Translate(KeyEvent(SDL_KEYUP, SDLK_AC_BACK)),
              One(InputEvent::KeyUp(engine::Key::Escape)));
    EXPECT_TRUE(source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)).empty());
    EXPECT_TRUE(source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a)).empty());
}

TEST_F(SdlInputSourceTest, UnusableSurfaceSizesAreIgnored) {
    // A width of 0 cannot give a scale. The call must leave the factor 2 from SetUp in force, so
    // 10 still becomes 20.
    source.SetSurface(0, 360, 1280, 720);
    EXPECT_EQ(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)),
              One(InputEvent::PointerDown({20, 20}, 0)));
    EXPECT_FALSE(source.FollowWindow(nullptr));
}
