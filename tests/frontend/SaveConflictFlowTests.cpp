#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "frontend/MenuTestSupport.h"
#include "frontend/SaveConflictCheck.h"
#include "frontend/SaveConflictUI.h"
#include "session/SessionStateStore.h"
#include "session/UtcTicks.h"

namespace {

using frontend_test::MenuTest;

// A player who played signed out on this phone and then signed in, and the menu's check of the two
// player records.
class SaveConflictFlowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SignInOnKit(phone);
    }

    // The signed-out copy of the player record, `minutesAhead` newer than `signedInTicks`, with its
    // completed missions, and a signed-out campaign game of `mission`.
    void SignedOutProgress(const std::vector<std::string>& completed, const std::string& mission) {
        PlayerState local;
        local.completed.emplace();
        for (const std::string& uid : completed) local.completed->push_back({uid, 50});
        ASSERT_TRUE(local.SaveAsLocalPlayer("test"));
        SessionState game;
        game.entitiesDatabase = catalogue.get();
        const Mission& played = MissionOf(mission);
        ASSERT_TRUE(LevelSetup::FromMission(game, played.level.text, played.level.name));
        game.mission = &played;
        game.turnNumber = 5;
        ASSERT_TRUE(SessionStateStore::SaveAsLocalPlayer(game, "test"));
    }
    // The menu's check after its delay (frames of game time: a long frame counts as a third of a second).
    void PassCheckDelay() { Frames(static_cast<int>(MenuManager::SAVE_CHECK_DELAY * 30) + 5); }
    SaveConflictUI& Dialog() { return *Menu()->saveConflictUI; }
};

TEST_F(SaveConflictFlowTest, TheFirstSignInOffersTheProgressMadeSignedOut) {
    SignedOutProgress({"moon-01", "moon-02"}, "moon-03");
    OpenMenu();
    ASSERT_EQ(MobileServices::PlayerAlias(), "Ada");
    // The signed-in player has no record yet: the menu made an empty one, stamped 0.
    ASSERT_TRUE(records.player.LastLoadedSave);
    EXPECT_EQ(records.player.LastLoadedSave->timestamp, 0);
    EXPECT_FALSE(Dialog().IsShown());
    PassCheckDelay();
    ASSERT_TRUE(Dialog().IsShown());
    EXPECT_TRUE(log.Contains("Attention please! The LocalPlayer save game copy is ahead of the cloud one!"));
    EXPECT_EQ(Dialog().CloudTitle->Text(), "Ada's save");
    EXPECT_NE(Dialog().LocalDescription->Text().find("Moon: Long Lines"), std::string::npos)
        << Dialog().LocalDescription->Text();

    Dialog().localButton->Click();
    EXPECT_TRUE(Dialog().IsConfirming());
    EXPECT_NE(Dialog().AreYouSure->Text().find("This device"), std::string::npos)
        << Dialog().AreYouSure->Text();
    Dialog().confirmButton->Click();
    EXPECT_FALSE(Dialog().IsShown());
    ASSERT_TRUE(WaitFor(
        [this] { return log.Contains("Change to mission category") || log.Count("Load successful.") >= 2; }));
    // The menu opened again on the adopted records, saved under the signed-in player.
    ASSERT_TRUE(WaitFor([] { return Menu() != nullptr; }));
    Frames(2);
    ASSERT_TRUE(records.player.GetMissionComplete("moon-02"));
    ASSERT_NE(records.campaignState.mission, nullptr);
    EXPECT_EQ(records.campaignState.mission->uid, "moon-03");
    EXPECT_EQ(records.campaignState.turnNumber, 5);
    // Checked again, nothing is offered any more.
    PassCheckDelay();
    EXPECT_FALSE(Menu()->saveConflictUI->IsShown());
}

TEST_F(SaveConflictFlowTest, KeepingTheSignedInRecordsRewritesTheSignedOutCopies) {
    SignedOutProgress({"moon-01"}, "moon-02");
    OpenMenu();
    PassCheckDelay();
    ASSERT_TRUE(Dialog().IsShown());
    Dialog().cloudButton->Click();
    Dialog().confirmButton->Click();
    ASSERT_TRUE(WaitFor([] { return Menu() != nullptr && !Menu()->IsCheckingSaves(); }));
    Frames(3);
    const std::optional<SimplePlayer> local = records.player.LoadLocalPlayerFile();
    ASSERT_TRUE(local);
    EXPECT_TRUE(!local->completed || local->completed->empty())
        << "the signed-out copy took the signed-in record";
    EXPECT_TRUE(records.player.GetMissionComplete("moon-01") == nullptr);
    PassCheckDelay();
    EXPECT_FALSE(Menu()->saveConflictUI->IsShown());
}

TEST_F(SaveConflictFlowTest, ASignedOutCopyThatCannotBeUsedLeavesEverythingAsItIs) {
    SignedOutProgress({"moon-01"}, "moon-02");
    // A signed-out sandbox settings record whose size range runs backwards: it cannot be adopted.
    SandboxState damaged;
    damaged.width = MinMaxInt(16, 4);
    damaged.height = MinMaxInt(16, 4);
    ASSERT_TRUE(damaged.SaveAsLocalPlayer("test"));
    OpenMenu();
    PassCheckDelay();
    ASSERT_TRUE(Dialog().IsShown());
    Dialog().localButton->Click();
    Dialog().confirmButton->Click();
    Frames(5);
    EXPECT_TRUE(log.Contains("cannot be used"));
    EXPECT_EQ(records.player.GetMissionComplete("moon-01"), nullptr) << "nothing was adopted";
    EXPECT_EQ(records.campaignState.mission, nullptr);
}

TEST_F(SaveConflictFlowTest, NoDialogWhenTheSignedOutCopyIsNotAhead) {
    // Both stamped by real saves, the signed-in one last.
    SignedOutProgress({"moon-01"}, "moon-02");
    OpenMenu();
    ASSERT_TRUE(records.player.SaveAsLocalPlayer("test"));  // the signed-out copy: stamped now
    records.player.LastLoadedSave->timestamp = UtcTicks::Now() + SaveConflictCheck::THRESHOLD_TICKS;
    PassCheckDelay();
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_TRUE(log.Contains("diff minutes ["));
}

}  // namespace
