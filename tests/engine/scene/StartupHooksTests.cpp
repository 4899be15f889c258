/*
 * Checks the order in which startup hooks run around the first scene load, and that an object
 * created in the early hook survives a later load. The scene builders and the hooks append to one
 * list, so a single comparison covers the whole sequence.
 */
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StartupHooks.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::StartupHooks;
using engine::World;
using ::testing::ElementsAre;

class StartupHooksTest : public scene_test::SceneTest {};

TEST_F(StartupHooksTest, RunAroundTheFirstSceneAndTheirKeptServicesOutliveLoads) {
    std::vector<std::string> steps;
    engine::Ref<GameObject> service;
    SceneManager::Register("Preload", [&](engine::Scene&) { steps.push_back("build Preload"); });
    SceneManager::Register("Start", [&](engine::Scene&) { steps.push_back("build Start"); });
    StartupHooks::BeforeFirstScene([&] {
        steps.push_back("before, active: \"" + SceneManager::ActiveName() + "\"");
        GameObject& created = engine::Instantiate("Log Collector");
        SceneManager::DontDestroyOnLoad(created);
        // Kept outside the hook so that the object can be checked after the second load.
        service = created;
    });
    StartupHooks::AfterFirstScene([&] { steps.push_back("after, active: " + SceneManager::ActiveName()); });

    World::Start("Preload");
    SceneManager::LoadScene("Start");
    World::Frame();

    // The second load adds only its build step, so neither hook runs again.
    EXPECT_THAT(
        steps, ElementsAre("before, active: \"\"", "build Preload", "after, active: Preload", "build Start"));
    EXPECT_TRUE(service);
}

}  // namespace
