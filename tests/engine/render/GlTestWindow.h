#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace render_test {

// A small offscreen window with a GLES 3.0 context for tests that draw. Tests skip themselves when
// no context can be had on the machine.
//
// One window serves the whole test program and is never closed: closing a context makes Mesa's
// software driver drop a few blocks it keeps in code it has unloaded, which a leak checker reports
// against a module it can no longer name.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shared() == nullptr) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
    }

    static engine::Window* Shared() {
        static engine::Window* const window = [] {
            engine::Window::UseHeadlessDrivers();
            auto* opened = new engine::Window();
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !opened->Open("test", 64, 64)) {
                delete opened;
                return static_cast<engine::Window*>(nullptr);
            }
            return opened;
        }();
        return window;
    }
};

}  // namespace render_test
