/*
 * Checks how PostProcessManager turns stored preferences into the active flags of bloom, chromatic
 * aberration and panini projection. The fixture points the preferences at a temporary folder; a
 * test stores the strings it needs and then calls Start, whose single frame lets the manager read
 * them. Strings must therefore be stored before Start. Results are read from the flags and from
 * the recorded log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Preferences.h"
#include "engine/render/PostEffects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/PostProcessManager.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

namespace {

class PostProcessManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Shutdown();
        engine::Preferences::SetFolder(temp.Path());
    }
    void TearDown() override {
        engine::World::Shutdown();
        engine::Preferences::Reset();
    }

    // The manager on the object of the effects (or without them), started by one frame.
    PostProcessManager& Start(bool withEffects) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject("Post Effects");
        PostProcessManager& manager = object.AddComponent<PostProcessManager>();
        if (withEffects) {
            effects = &object.AddComponent<engine::PostEffects>();
            // The volume has to be set before the frame below, in which the manager starts and
            // looks for its effects.
            manager.postProcessVolume = *effects;
        }
        engine::World::Frame();
        return manager;
    }

    TempFolder temp;
    test_support::LogRecorder log;
    engine::PostEffects* effects = nullptr;
};

}  // namespace

TEST_F(PostProcessManagerTest, WithNoStoredPreferencesEveryEffectIsOn) {
    Start(true);
    EXPECT_TRUE(effects->bloom.active);
    EXPECT_TRUE(effects->chromaticAberration.active);
    EXPECT_TRUE(effects->paniniProjection.active);
    EXPECT_TRUE(log.Contains("Bloom set to enabled"));
}

TEST_F(PostProcessManagerTest, TheStoredSwitchesTurnTheirEffectsOffAndTheSwitchesActAtOnce) {
    engine::Preferences::SetString("BLOOM_TOGGLED", "False");
    engine::Preferences::SetString("DISTORTION_TOGGLED", "False");
    engine::Preferences::SetString("CHROMATIC_TOGGLED", "garbage");  // reads as the default
    PostProcessManager& manager = Start(true);
    EXPECT_FALSE(effects->bloom.active);
    EXPECT_TRUE(effects->chromaticAberration.active);
    // DISTORTION_TOGGLED is the switch of the panini projection, the one IsDistortionOn reports.
    EXPECT_FALSE(effects->paniniProjection.active);
    manager.SetChromaticAberrationEnabled(false);
    EXPECT_FALSE(effects->chromaticAberration.active);
    EXPECT_TRUE(log.Contains("Chromatic Aberration set to disabled"));
}

TEST_F(PostProcessManagerTest, WithoutEffectsTheSwitchesOnlyRecordTheirValue) {
    PostProcessManager& manager = Start(false);
    EXPECT_TRUE(log.Contains("Bloom not found in Volume Profile."));
    manager.SetPaniniProjectionEnabled(false);
    EXPECT_FALSE(manager.IsDistortionOn());
    // This line would mean that an effect had been switched; with none present, just the value is
    // kept.
    EXPECT_FALSE(log.Contains("Panini Projection set to"));
}
