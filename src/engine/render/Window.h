#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// The one window of the game and its OpenGL ES 3.0 context (through SDL2), current on the thread
// that opened it. On the desktop it is an ordinary X11/Wayland window; with SDL_VIDEODRIVER=offscreen
// it renders into an offscreen EGL surface, which is how tests and automated play run.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // For runs without a display: SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy, each only
    // when the environment does not already name a driver. Call before Open.
    static void UseHeadlessDrivers();

    // Creates the window (width x height screen units, resizable) and its context and makes it
    // current. False, with the reason logged, when SDL, the window or a GLES 3.0 context cannot be
    // had; the window is then closed again. Opening an open window closes it first.
    bool Open(const std::string& title, int width, int height);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // The size of the drawable in pixels (larger than the window size on high-density screens).
    int Width() const;
    int Height() const;

    // Asks the driver to wait for the vertical blank on Swap; false (logged once) when it cannot.
    bool SetVSync(bool on);
    bool VSync() const { return _vsync; }

    // Presents the frame drawn into the back buffer.
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _ownsVideo = false;   // this window initialised SDL's video subsystem
    bool _vsync = false;
    bool _vsyncWarned = false;
};

}  // namespace engine
