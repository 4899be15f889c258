#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/UiKit.h"
#include "ui/UiLayoutCheck.h"

namespace panels_test {

// A test of one in-game panel: a running scene with a screen-space canvas and, on request, the "Safe
// Area" rectangle the game scene puts its views in.
class PanelTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    // A fresh canvas with its safe area; destroy its Parent() to start the next case afresh.
    engine::GameObject& MakeSafeArea() {
        engine::GameObject& canvas = MakeCanvas().gameObject();
        engine::GameObject& safe = UiKit::Fill(canvas, "Safe Area").gameObject();
        safe.AddComponent<engine::ui::SafeArea>();
        return safe;
    }
    // A view filling the safe area, as the game scene adds it.
    template <class View>
    View& AddView(engine::GameObject& safe, const std::string& name) {
        return UiKit::Fill(safe, name).gameObject().AddComponent<View>();
    }
};

// The layout check as the panels are held to it. Bold capitals at title size (the J of "Jour") reach 3
// units left of their box: ink the eye reads as inside it.
inline ui_test::UiLayoutCheck::Options PanelLayout() {
    ui_test::UiLayoutCheck::Options options;
    options.tolerance = 4.0f;
    return options;
}

}  // namespace panels_test
