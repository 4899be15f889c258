#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/tween/Tweens.h"

namespace ui_test {

// Every interface test starts on a 1920 x 1080 screen with a fake clock, no objects, no tweens
// and no pointer, and leaves it that way.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::World::Shutdown();
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::ui::Screen::Reset();
        engine::ui::Tweens::Reset();
        engine::ui::UiInput::Reset();
    }

    // A screen-space canvas scaled 1:1 at 1920 x 1080.
    engine::ui::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        return object.AddComponent<engine::ui::Canvas>();
    }

    // A child with a rectangle of the given size, anchored and pivoted at its parent's centre.
    engine::ui::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name, float width,
                                        float height) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {width, height};
        return rect;
    }

    // The child's rectangle in its parent's space, with y measured down from the parent's top-left
    // corner, so that expectations read like a layout sketch.
    static engine::ui::Rect FromTopLeft(const engine::ui::RectTransform& child) {
        const engine::ui::Rect parent = child.ParentRect()->GetRect();
        const engine::ui::Rect own = child.GetRect();
        const auto at = child.LocalPosition();
        const float left = at.x + own.x - parent.x;
        const float top = (parent.y + parent.h) - (at.y + own.y + own.h);
        return {left, top, own.w, own.h};
    }

    // One frame of `seconds` on the fake clock.
    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::World::Frame();
    }

    std::shared_ptr<engine::FakeClock> clock;
};

}  // namespace ui_test
