#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SafeArea.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "support/LogRecorder.h"
#include "text/Languages.h"
#include "text/LanguagesManager.h"
#include "ui/BarterButtonUI.h"
#include "ui/BarterPanelUI.h"
#include "ui/ResourceAmountUI.h"
#include "ui/UiKit.h"
#include "ui/UiLanguageSweep.h"
#include "ui/UiLayoutCheck.h"

namespace {

using R = Game::Resource;
using ::testing::IsEmpty;

// Slots are numbered by the order of the AddBarter calls: 0 food for minerals, 1 water for food, 2
// minerals for water, 3 colonists for minerals. The tests rely on those positions and on the stock
// set here.
class BarterPanelUITest : public panels_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (R resource : {R::Mineral, R::Energy, R::Workers, R::Food, R::Water}) {
            auto record = std::make_shared<Resource>();
            record->id = resource;
            // The sprite name carries the enum's number, which lets Rows tell the resources apart:
            // food shows up as "icon-3" and minerals as "icon-0".
            record->resourceIcon = "icon-" + std::to_string(static_cast<int>(resource));
            catalogue.availableResources.push_back(record);
        }
        AddBarter("food-minerals", {{R::Food, 30}}, {{R::Mineral, 25}});
        AddBarter("water-food", {{R::Water, 25}}, {{R::Food, 20}});
        // Names the same resource twice on purpose: 10 and 15 are each covered by the stock of 20,
        // but their sum of 25 is not.
        AddBarter("minerals-water", {{R::Mineral, 10}, {R::Mineral, 15}}, {{R::Water, 25}});
        AddBarter("colonists-minerals", {{R::Workers, 3}}, {{R::Mineral, 10}});
        game.GetSystem(R::Food).current = 30;
        game.GetSystem(R::Water).current = 10;
        game.GetSystem(R::Mineral).current = 20;
        game.GetSystem(R::Workers).current = 4;
        // Gives the optional an empty list, so the session counts as holding one.
        session.turnBartersTaken.emplace();
    }
    void AddBarter(const std::string& uid, std::vector<Game::Amount> give, std::vector<Game::Amount> get) {
        auto barter = std::make_shared<Barter>();
        barter->uid = uid;
        barter->youGive = std::move(give);
        barter->theyGive = std::move(get);
        catalogue.availableBarters.push_back(barter);
    }

    // The panel under a safe area, set up as the controller does, its trades answered by `accept`.
    BarterPanelUI& MakePanel() {
        safe = &MakeSafeArea();
        BarterPanelUI& panel = AddView<BarterPanelUI>(*safe, "Barter");
        panel.Setup(catalogue, game, session);
        // Stands in for the trade. It notes the uid before it looks at `accept`, so `trades` also
        // lists refused attempts, while the game's own list grows only on success. It takes
        // nothing from the stock, so a second trade in the same test meets the same amounts.
        panel.confirmBarter = [this](const Barter& barter) {
            trades.push_back(barter.uid);
            if (!accept) return false;
            game.turnBartersTaken.push_back(barter.uid);
            return true;
        };
        return panel;
    }
    static BarterButtonUI& Slot(BarterPanelUI& panel, int i) {
        return *panel.availableBarterUIs[static_cast<std::size_t>(i)];
    }
    // An empty reference counts as not shown. This reads the object's own active flag, so a hidden
    // parent makes no difference.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    // Turns the visible rows into "sprite amount" strings such as "icon-3 -30". Inactive rows are
    // skipped, so rows left over from a longer offer would show up as a mismatch only if they were
    // still active.
    static std::vector<std::string> Rows(const std::vector<engine::Ref<ResourceAmountUI>>& rows) {
        std::vector<std::string> shown;
        for (const auto& row : rows) {
            if (row->gameObject().ActiveSelf())
                shown.push_back(row->resourceImage->Sprite() + " " + row->amountText->Text());
        }
        return shown;
    }

    EntitiesDatabase catalogue;
    Game game;
    SessionState session;
    // Set by MakePanel to the latest safe area. Tests that build several panels destroy its parent
    // to remove the current one.
    engine::GameObject* safe = nullptr;
    bool accept = true;
    std::vector<std::string> trades;
    test_support::LogRecorder log;
};

// Affordability follows the trade's own rule: the whole price of each resource against the stock, the
// colonists for workers. Only an affordable offer can be confirmed.
TEST_F(BarterPanelUITest, TheConfirmationStepOffersATradeExactlyWhenThePriceIsCovered) {
    struct Case {
        int slot;
        bool affordable;
        std::vector<std::string> give;
        std::vector<std::string> get;
    };
    const std::vector<Case> cases{
        {0, true, {"icon-3 -30"}, {"icon-0 +25"}},                 // food 30 of 30
        {1, false, {"icon-4 -25"}, {"icon-3 +20"}},                // water 10 of 25
        {2, false, {"icon-0 -10", "icon-0 -15"}, {"icon-4 +25"}},  // minerals 20 of 10 + 15
        {3, true, {"icon-2 -3"}, {"icon-0 +10"}},                  // 3 of 4 colonists
    };
    BarterPanelUI& panel = MakePanel();
    panel.RefreshBarters();
    panel.Show();
    for (const Case& c : cases) {
        // One panel serves all four cases, so the rows and buttons of the previous offer must be
        // replaced by each press.
        panel.OnBarterButtonPressed(c.slot);
        EXPECT_TRUE(Shown(panel.barterConfirmationPanel)) << c.slot;
        EXPECT_EQ(Shown(panel.confirmYes), c.affordable) << c.slot;
        // Yes and No appear together for an affordable offer; otherwise Cancel is the only one of
        // the three on show.
        EXPECT_EQ(Shown(panel.confirmNo), c.affordable) << c.slot;
        EXPECT_EQ(Shown(panel.confirmCancel), !c.affordable) << c.slot;
        EXPECT_EQ(panel.barterConfirmationText->Text(),
                  c.affordable ? "$Game_Panel_Barter_Description" : "$Game_Panel_Barter_No_Description")
            << c.slot;
        EXPECT_EQ(Rows(panel.youGiveResourceAmountUis), c.give) << c.slot;
        EXPECT_EQ(Rows(panel.theyGiveResourceAmountUis), c.get) << c.slot;
        // Backing out must also clear the selection, with -1 meaning none, or a later confirmation
        // could act on the old slot.
        panel.OnBarterNotConfirmedPressed();
        EXPECT_FALSE(Shown(panel.barterConfirmationPanel));
        EXPECT_EQ(panel.Selected(), -1);
    }
}

TEST_F(BarterPanelUITest, EachDealUsesOneOfTheDaysDealsAndTheLastClosesThePanel) {
    struct Case {
        int dealsPerDay;
        std::vector<int> trades;  // slots traded in order
        bool shownAfter;
        int dealsLeft;
    };
    // One deal of one closes the panel, one of two leaves it open with 2 - 1 = 1, and two of two
    // close it again. Slots 0 and 3 are used because the stock covers them.
    const std::vector<Case> cases{{1, {0}, false, 0}, {2, {0}, true, 1}, {2, {0, 3}, false, 0}};
    for (const Case& c : cases) {
        catalogue.singleDayBarterDeals = c.dealsPerDay;
        // The list outlives the panel of the previous case, so it is emptied before MakePanel,
        // whose Setup already reads it.
        game.turnBartersTaken.clear();
        BarterPanelUI& panel = MakePanel();
        panel.RefreshBarters();
        panel.Show();
        ASSERT_TRUE(Shown(panel.barterOpenButton));
        for (int slot : c.trades) {
            panel.OnBarterButtonPressed(slot);
            panel.OnBarterConfirmationPressed();
            EXPECT_TRUE(Slot(panel, slot).DealWasMade());
            EXPECT_FALSE(Slot(panel, slot).button->interactable);
        }
        EXPECT_EQ(panel.IsShown(), c.shownAfter) << c.dealsPerDay << "/" << c.trades.size();
        EXPECT_EQ(Shown(panel.barterOpenButton), c.shownAfter);
        EXPECT_EQ(panel.DealsLeft(), c.dealsLeft);
        EXPECT_TRUE(log.Contains("Barter transaction confirmed!"));
        // Slot 1 was not traded in these cases, so using up the deals must not mark it as taken.
        EXPECT_FALSE(Slot(panel, 1).DealWasMade());
        // Removes the whole tree above the safe area and runs a frame, so the next case starts
        // without the old panel.
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

TEST_F(BarterPanelUITest, ARefusedTradeOrAMissingSelectionChangesNothing) {
    BarterPanelUI& panel = MakePanel();
    panel.RefreshBarters();
    panel.Show();
    // No slot has been pressed, so the panel must log the problem and return without calling the
    // trade callback.
    panel.OnBarterConfirmationPressed();
    EXPECT_TRUE(log.Contains("Can't retrive selected barter option!"));
    EXPECT_TRUE(trades.empty());
    accept = false;  // the stock went between the press and the confirmation
    panel.OnBarterButtonPressed(0);
    panel.OnBarterConfirmationPressed();
    // The uid is listed once: the callback was asked and said no. The slot stays open and the
    // day's single deal remains, so the player can try again.
    EXPECT_EQ(trades, (std::vector<std::string>{"food-minerals"}));
    EXPECT_TRUE(log.Contains("Barter transaction not confirmed!"));
    EXPECT_FALSE(Slot(panel, 0).DealWasMade());
    EXPECT_EQ(panel.DealsLeft(), 1);
    EXPECT_TRUE(panel.IsShown());
}

// Reloaded on a barter day after the day's trade: the slot shows as taken, no deal is left, and the
// controller's refresh before it opens the panel offers it again no more.
TEST_F(BarterPanelUITest, AGameReloadedAfterTheDaysTradeOffersNothingMore) {
    // Filled in before the panel exists, as after a load. The two checks that follow MakePanel
    // come before RefreshBarters, so Setup alone has to restore the state.
    game.turnBartersTaken = {"water-food"};
    BarterPanelUI& panel = MakePanel();
    EXPECT_TRUE(Slot(panel, 1).DealWasMade());
    EXPECT_EQ(panel.DealsLeft(), 0);
    panel.RefreshBarters();
    panel.Show();
    // Show leaves the panel closed when no deal is left, even though it was asked to open.
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(Shown(panel.barterOpenButton));
    EXPECT_TRUE(Slot(panel, 1).DealWasMade());
    EXPECT_FALSE(Slot(panel, 0).DealWasMade());
    // The next turn's list is empty again: every offer is open.
    game.turnBartersTaken.clear();
    panel.RefreshBarters();
    panel.Show();
    EXPECT_TRUE(panel.IsShown());
    // The mark on a slot follows the game's list at each refresh, so clearing the list reopens the
    // slot.
    EXPECT_FALSE(Slot(panel, 1).DealWasMade());
}

TEST_F(BarterPanelUITest, SlotsShowTheCataloguesFirstBartersAndTheTutorialKeepsOnlyTheLast) {
    // A fifth barter for four slots: it gets no slot, and slot 3 keeps the fourth one.
    AddBarter("fifth", {{R::Food, 1}}, {{R::Water, 1}});
    BarterPanelUI& panel = MakePanel();
    panel.Show();
    ASSERT_EQ(panel.availableBarterUIs.size(), 4u);
    EXPECT_EQ(Slot(panel, 3).barter->uid, "colonists-minerals");
    // A slot shows the resources of its barter only, with their amounts.
    int shown = 0;
    for (const auto& icon : Slot(panel, 2).youGiveIcons) {
        if (!icon.icon->ActiveSelf()) continue;
        ++shown;
        EXPECT_EQ(icon.resource, R::Mineral);
        // Slot 2 asks for minerals twice, 10 and 15. The slot has one icon for minerals and shows
        // 10, whereas the confirmation step lists both rows.
        EXPECT_EQ(icon.amountText->Text(), "10");  // the first entry of that resource
    }
    EXPECT_EQ(shown, 1);
    // Leaves only slot 3 to choose and takes the close button away. The restriction lasts until
    // Hide, which brings the slots and the button back.
    panel.SetSingleTimeRestrainToMinerals(true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(panel, i).gameObject().ActiveSelf()) << i;
    EXPECT_TRUE(Slot(panel, 3).gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(panel.close));
    panel.Hide();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Slot(panel, i).gameObject().ActiveSelf()) << i;
    EXPECT_TRUE(Shown(panel.close));
    // Fewer barters than slots: the extra slots stay hidden.
    catalogue.availableBarters.resize(2);
    panel.RefreshBarters();
    EXPECT_TRUE(Slot(panel, 1).gameObject().ActiveSelf());
    EXPECT_FALSE(Slot(panel, 2).gameObject().ActiveSelf());
    EXPECT_EQ(Slot(panel, 2).barter, nullptr);
    // A new turn takes the open button away.
    panel.NewTurn();
    EXPECT_FALSE(Shown(panel.barterOpenButton));
}

// The list is emptied but stays present in the optional, which the dereference below depends on.
TEST_F(BarterPanelUITest, ClearingTheSavesEmptiesTheGameInProgresssList) {
    session.turnBartersTaken = std::vector<std::string>{"food-minerals"};
    BarterPanelUI& panel = MakePanel();
    panel.ClearBarterSaves();
    EXPECT_TRUE(session.turnBartersTaken->empty());
}

// In every language: the deals left in lower case, and the panel and its confirmation laid out with no
// text out of its box or over another.
TEST_F(BarterPanelUITest, EveryLanguageLowerCasesTheDealsLeftAndLaysThePanelOut) {
    ui_test::UiLanguageSweep sweep;
    const std::vector<std::pair<int, std::string>> lower{{Languages::Ukrainian, "залишилось угод: 1"},
                                                         {Languages::Turkish, "kalan takas: 1"},
                                                         {Languages::French, "échanges restants\u00a0: 1"}};
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        // The language is switched before the panel is built, so its texts are made in that
        // language.
        ASSERT_TRUE(sweep.Switch(language)) << ui_test::UiLanguageSweep::Name(language);
        BarterPanelUI& panel = MakePanel();
        game.turnBartersTaken = {"colonists-minerals"};
        // One of two deals is taken, which gives the "1" in the expected texts and still lets the
        // panel open. Both values are set after Setup, so the refresh below is what brings them
        // in.
        catalogue.singleDayBarterDeals = 2;
        panel.RefreshBarters();
        panel.Show();
        for (const auto& [which, text] : lower) {
            if (which == language) {
                EXPECT_EQ(panel.dealsLeftText->Text(), text);
            }
        }
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        // Slot 2 is not affordable and has two price rows; slot 0 is affordable. Pressing one
        // after the other lays out both forms of the confirmation, with Cancel alone and with Yes
        // and No.
        panel.OnBarterButtonPressed(2);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(*panel.barterConfirmationPanel, panels_test::PanelLayout()),
                    IsEmpty())
            << name;
        panel.OnBarterButtonPressed(0);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(*panel.barterConfirmationPanel, panels_test::PanelLayout()),
                    IsEmpty())
            << name;
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(*panel.barterOpenButton, panels_test::PanelLayout()),
                    IsEmpty())
            << name;
        engine::Destroy(*safe->Parent());
        Frame();
        // Puts back the single deal per day, so the next language's panel is set up as the first
        // one was.
        catalogue.singleDayBarterDeals = 1;
    }
}

}  // namespace
