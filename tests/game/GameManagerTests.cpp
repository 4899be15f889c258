#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "game/GameSceneTestSupport.h"
#include "model/SessionState.h"
#include "ui/HudUI.h"

TEST_F(GameSceneTest, SetsUpTheHandedOverMissionAndStepsToTheTerraformingChoice) {
    GameManager* manager = StartMission("moon-01");
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Ready()) << "the hand-over names a playable game";
    EXPECT_TRUE(log.Contains("Failed to load game state from file!"))
        << "nothing was saved: the hand-over is played";
    EXPECT_EQ(manager->GetState(), GameManager::State::Start);
    // Start, CheckSettlers, CheckBarter, CheckTerraforming: one step a frame; the first turn offers a shape.
    Frame(4);
    EXPECT_EQ(manager->GetState(), GameManager::State::HandleTerraforming);
    Frame(3);
    EXPECT_EQ(manager->GetState(), GameManager::State::HandleTerraforming)
        << "the choice waits for the player";
    ASSERT_TRUE(manager->hud);
    EXPECT_EQ(manager->hud->textTurnNumber->Text(), "1");
}

TEST_F(GameSceneTest, AHandOverNamingNoGameFailsTheSetUpWithAClearLine) {
    std::string reason;
    engine::Subscription failed =
        GameManager::SetUpFailed().Subscribe([&](const std::string& why) { reason = why; });
    SessionState empty;
    MenuToGamePayload::Shared().session = &empty;
    GameManager* manager = LoadScene();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Ready());
    EXPECT_EQ(reason, "the hand-over names no game that can be played");
    EXPECT_TRUE(log.Contains("[GameManager] The game cannot be set up"));
    Frame(5);  // the scene stays up and idle
    EXPECT_FALSE(manager->Ready());
}
