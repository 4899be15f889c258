#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentBackend.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/tween/Tweens.h"
#include "frontend/LoadingOverlayUI.h"
#include "mobile/MobileTestSupport.h"
#include "text/HyphenationHook.h"
#include "text/LanguagesManager.h"

namespace frontend_test {

// The mobile services' test world (fake clock, fresh device folders, local kits: see MobileTest) with a
// 1920 x 1080 screen, no tweens, no pointer and the packaged content; nothing is left behind.
class FrontendTest : public mobile_test::MobileTest {
protected:
    void SetUp() override {
        MobileTest::SetUp();
        ResetInterface();
        engine::Files::SetContentPath(COLONY_CONTENT_DIR);
        engine::AudioOutput::Use(std::make_shared<engine::SilentBackend>(clock));
    }
    void TearDown() override {
        MobileTest::TearDown();
        ResetInterface();
        engine::AudioOutput::Shutdown();
        engine::Files::SetContentPath({});
    }

    static void ResetInterface() {
        engine::Input::Reset();
        engine::ui::Screen::Reset();
        engine::ui::Tweens::Reset();
        engine::ui::UiInput::Reset();
        LoadingOverlayUI::Reset();
        LanguagesManager::Reset();
        HyphenationHook::Reset();
    }

    // The empty scene "Test", without the mobile services.
    void StartWorld() { engine::World::Start("Test"); }

    // A screen-space canvas at the top of the active scene.
    engine::ui::RectTransform& MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject(name);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>();
        return rect;
    }
    // A child with a rectangle of the given size at its parent's centre.
    engine::ui::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                        float width = 100, float height = 100) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {width, height};
        return rect;
    }

    // Frames until the condition holds; whether it held. File reads and saves finish on workers, which
    // a loaded machine can hold up, so the cap is generous wall time rather than a frame count.
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (!condition()) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }
};

}  // namespace frontend_test
