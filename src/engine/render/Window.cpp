/*
 * Opens an SDL window with an OpenGL ES context, presents its frames and tears both down. Open
 * starts SDL video if needed, sets the context attributes, then creates the window and the context
 * and makes it current; each failure after that start is unwound through Close. The window, the
 * context and the note of who started SDL video are the shared state, and Close clears whichever
 * of them are set.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

std::string SdlError() {
    const char* error = SDL_GetError();
    return (error != nullptr && *error != '\0') ? error : "no reason given";
}

// glGetString may return null, which must not reach std::string; the result is then "?".
const char* GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

}  // namespace

Window::~Window() { Close(); }

// Has to run before SDL video and audio start, as SDL picks its drivers at that point.
void Window::UseHeadlessDrivers() {
    // An explicit choice in the environment (say, x11 under Xvfb) is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool Window::Open(const std::string& title, int width, int height) {
    // Opening again replaces the current window, even if the new size is then refused.
    Close();
    if (width <= 0 || height <= 0) {
        Log::Error("[Window] Cannot open a window of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    // Video started elsewhere is used but not claimed, so Close will not shut it down under its
    // other users.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("[Window] SDL video could not start: " + SdlError());
            return false;
        }
        _ownsVideo = true;
    }

    // The attributes are global to SDL and outlive a window, so leftovers are cleared first. They
    // must be set before SDL_CreateWindow, which uses them to choose the pixel format.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // An ES context on X11 goes through EGL, the same path as offscreen and Android.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");

    // With high DPI allowed, the drawable may have more pixels than the size asked for: 800x600
    // can become 1600x1200 on a 2x display.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (_window == nullptr) {
        Log::Error("[Window] The window could not be created (video driver " +
                   std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                   "): " + SdlError());
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        Log::Error("[Window] No OpenGL ES 3.0 context could be made: " + SdlError());
        Close();
        return false;
    }
    if (SDL_GL_MakeCurrent(_window, _context) != 0) {
        Log::Error("[Window] The OpenGL ES context could not be made current: " + SdlError());
        Close();
        return false;
    }
    // Starts at 0 because an ES 2.0 context does not know this query and leaves the variable
    // alone, so the test below refuses it.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        Log::Error(std::string("[Window] The context is not OpenGL ES 3.0 or later: ") + GlText(GL_VERSION));
        Close();
        return false;
    }
    // The driver's starting setting is adopted. SDL answers -1 for adaptive sync, which counts as
    // on here.
    _vsync = SDL_GL_GetSwapInterval() != 0;
    Log::Info(std::string("[Window] ") + std::to_string(Width()) + "x" + std::to_string(Height()) + " on " +
              SDL_GetCurrentVideoDriver() + ", " + GlText(GL_VERSION) + " (" + GlText(GL_RENDERER) + ")");
    return true;
}

// Takes things down in the reverse order of Open: the context is released and deleted before its
// window, and video stops last. Each part is checked and reset, so this works on a half-opened
// window and may be called twice.
void Window::Close() {
    if (_context != nullptr) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _ownsVideo = false;
    }
    _vsync = false;
}

// Pixels of the drawable, not window units, so the value suits glViewport and frame capture. It is
// asked anew on each call and so follows resizing.
int Window::Width() const {
    if (_window == nullptr) return 0;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return width;
}

int Window::Height() const {
    if (_window == nullptr) return 0;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return height;
}

// `_vsync` changes only when SDL accepts the interval. A refusal is logged once per Window object,
// so repeated attempts do not flood the log.
bool Window::SetVSync(bool on) {
    if (_window == nullptr) return false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        if (!_vsyncWarned) {
            Log::Warning(std::string("[Window] Vertical sync could not be turned ") + (on ? "on" : "off") +
                         ": " + SdlError());
            _vsyncWarned = true;
        }
        return false;
    }
    _vsync = on;
    return true;
}

void Window::Swap() {
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

}  // namespace engine
