#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// Turns SDL's events into InputEvents in drawable pixels: mouse positions are scaled from window
// units (they differ on high-density screens), finger positions from SDL's 0..1 range. The mouse
// events SDL makes up for fingers, and the finger events it makes up for the mouse, are dropped,
// since Input already lets each stand in for the other.
class SdlInputSource {
public:
    // The window's size in screen units and its drawable's size in pixels. Until told, both are
    // 1280x720.
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Takes the sizes from an SDL window; false (nothing changes) for a null window.
    bool FollowWindow(SDL_Window* window);
    // FollowWindow on the window whose GL context is current.
    bool FollowCurrentWindow();

    // The InputEvents this SDL event stands for; none when it is no input.
    std::vector<InputEvent> Translate(const SDL_Event& event) const;
    // Follows a resized window, then translates the event and feeds the result to Input.
    void Feed(const SDL_Event& event);

private:
    glm::vec2 FromWindowUnits(int x, int y) const;

    int _windowWidth = 1280;
    int _windowHeight = 720;
    int _pixelWidth = 1280;
    int _pixelHeight = 720;
};

}  // namespace engine
