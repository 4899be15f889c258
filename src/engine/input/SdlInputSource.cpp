/*
 * Translates SDL events into the engine's InputEvents and hands them to Input. Feed is the entry
 * for a live event: it first refreshes the stored window and drawable sizes if the event reports a
 * size change, then runs Translate, which chooses the InputEvent by event type and converts
 * positions with those sizes. Translate changes no state and can be called alone, but its
 * positions depend on sizes given earlier through SetSurface or one of the Follow methods.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL numbers left 1, middle 2, right 3; the game counts primary 0, secondary 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return Input::kPrimaryButton;
        case SDL_BUTTON_RIGHT:
            return Input::kSecondaryButton;
        case SDL_BUTTON_MIDDLE:
            return Input::kMiddleButton;
        default:
            return -1;
    }
}

// Both keys act as one back button: Translate reports either as Key::Escape and drops the rest of
// the keyboard.
bool IsListenedKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

void SdlInputSource::SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A size of zero or less leaves the previous sizes in place, which also keeps FromWindowUnits
    // from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

bool SdlInputSource::FollowWindow(SDL_Window* window) {
    if (window == nullptr) return false;
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    // Without a usable drawable size, one window unit is taken as one pixel, so mouse positions
    // pass through unscaled.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        pixelWidth = width;
        pixelHeight = height;
    }
    SetSurface(width, height, pixelWidth, pixelHeight);
    return true;
}

bool SdlInputSource::FollowCurrentWindow() { return FollowWindow(SDL_GL_GetCurrentWindow()); }

// With a window 1280 wide and a drawable 2560 wide, x = 100 becomes 100 * 2560 / 1280 = 200. The
// casts come before the division so that fractions of a pixel survive.
glm::vec2 SdlInputSource::FromWindowUnits(int x, int y) const {
    return glm::vec2(
        static_cast<float>(x) * static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth),
        static_cast<float>(y) * static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight));
}

std::vector<InputEvent> SdlInputSource::Translate(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return {};
            const int button = ButtonIndex(event.button.button);
            // A button without a number in the game, such as a side button, produces no event.
            if (button < 0) return {};
            const glm::vec2 at = FromWindowUnits(event.button.x, event.button.y);
            return {event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(at, button)
                                                      : InputEvent::PointerUp(at, button)};
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
            return {InputEvent::PointerMove(FromWindowUnits(event.motion.x, event.motion.y))};
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return {};
            // Natural scrolling reports the turn reversed; the game wants the physical direction.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // A flipped event with preciseY = -1 is passed on as +1. The vertical turn is the
            // first argument, the horizontal one the second.
            return {InputEvent::Wheel(sign * event.wheel.preciseY, sign * event.wheel.preciseX)};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
            // Fingers need only the drawable size: x = 0.5 on a drawable 1280 wide is pixel 640.
            const glm::vec2 at(event.tfinger.x * static_cast<float>(_pixelWidth),
                               event.tfinger.y * static_cast<float>(_pixelHeight));
            const long long id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) return {InputEvent::TouchDown(id, at)};
            if (event.type == SDL_FINGERMOTION) return {InputEvent::TouchMove(id, at)};
            return {InputEvent::TouchUp(id, at)};
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return {InputEvent::Focus(true)};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return {InputEvent::Focus(false)};
            return {};
        case SDL_APP_DIDENTERFOREGROUND:
            return {InputEvent::Focus(true)};
        case SDL_APP_WILLENTERBACKGROUND:
            return {InputEvent::Focus(false)};
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held; dropping the repeats gives one
            // KeyDown per press.
            if (event.key.repeat != 0 || !IsListenedKey(event.key.keysym.sym)) return {};
            return {InputEvent::KeyDown(Key::Escape)};
        case SDL_KEYUP:
            if (!IsListenedKey(event.key.keysym.sym)) return {};
            return {InputEvent::KeyUp(Key::Escape)};
        default:
            return {};
    }
}

void SdlInputSource::Feed(const SDL_Event& event) {
    // The sizes are updated before translating, so positions that follow use the new scale. A
    // window id unknown to SDL gives null, which FollowWindow ignores.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FollowWindow(SDL_GetWindowFromID(event.window.windowID));
    }
    for (const InputEvent& input : Translate(event)) Input::Feed(input);
}

}  // namespace engine
