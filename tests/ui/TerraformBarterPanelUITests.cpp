/*
 * Checks the lab panel where the colony trades resources for a terraforming shape. SetUp fills a
 * catalogue with three offers and gives the colony a small stock; MakePanel passes both to the
 * panel and records in the `handed` fields what the panel gives to its selection callback. The
 * tests show the panel, read slots by their place in the catalogue and press them by the same
 * number. Stock, taken deals and offers are changed between showings to see what the panel picks
 * up when it is shown again.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/GridLayout.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "ui/ResourceAmountUI.h"
#include "ui/TerraformBarterButtonUI.h"
#include "ui/TerraformBarterPanelUI.h"
#include "ui/TerraformingPanelWithResize.h"
#include "ui/UiLanguageSweep.h"

namespace {

using R = Game::Resource;
using K = Game::Terraforming;
using ::testing::IsEmpty;

class TerraformBarterPanelUITest : public panels_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (R resource : {R::Mineral, R::Energy, R::Workers, R::Food, R::Water}) {
            auto record = std::make_shared<Resource>();
            record->id = resource;
            // The icon name carries the resource's number, so the notice test can tell by "icon-0"
            // and "icon-3" that the minerals and the food sit in the right places.
            record->resourceIcon = "icon-" + std::to_string(static_cast<int>(resource));
            catalogue.availableResources.push_back(record);
        }
        AddOffer("lab-water", {{R::Mineral, 15}}, {K::Water, K::Water, K::Water, K::Water});
        AddOffer("lab-clean", {{R::Mineral, 10}},
                 {K::Clean, K::Clean, K::Clean, K::Clean, K::Clean, K::Clean});
        AddOffer("lab-minerals", {{R::Mineral, 10}, {R::Food, 10}}, {K::Minerals, K::Minerals});
        game.TerraformingLabCoord = Coord(2, 3);
        // 20 minerals cover the price of 15 and the one of 10; 5 food leave the third offer, which
        // asks for 10, out of reach.
        game.GetSystem(R::Mineral).current = 20;
        game.GetSystem(R::Food).current = 5;
    }

    // Offers are appended, so the order of the calls decides the slot: "lab-water" is 0,
    // "lab-clean" 1 and "lab-minerals" 2. `current` picks today's shape from `types`; with a
    // single shape 0 is the one valid pick, and a later test uses -1 for a day without a shape.
    void AddOffer(const std::string& uid, std::vector<Game::Amount> price, Game::Shape shape) {
        auto barter = std::make_shared<TerraformBarter>();
        barter->uid = uid;
        barter->youGive = std::move(price);
        barter->types = {std::move(shape)};
        barter->current = 0;
        catalogue.availableTerraformBarters.push_back(barter);
    }

    TerraformBarterPanelUI& MakePanel() {
        safe = &MakeSafeArea();
        TerraformBarterPanelUI& panel = AddView<TerraformBarterPanelUI>(*safe, "Terraforming Lab");
        panel.Setup(catalogue, game, session);
        // Takes the place of the build controller. It captures the fixture, so what it records can
        // be read after the panel has closed.
        panel.selectFeatureTerraform = [this](const Game::Shape& shape, const TerraformBarter& barter,
                                              Game::TerraformingType type) {
            handed.push_back(barter.uid);
            handedShape = shape;
            handedType = type;
        };
        return panel;
    }
    // The index is not checked: `i` must be at least 0 and below the number of slots the panel
    // has.
    static TerraformBarterButtonUI& Slot(TerraformBarterPanelUI& panel, int i) {
        return *panel.availableBarterUIs[static_cast<std::size_t>(i)];
    }
    // The price icons shown on a slot, with their markers: "resource amount" or "resource amount short".
    static std::vector<std::string> Price(const TerraformBarterButtonUI& slot) {
        std::vector<std::string> shown;
        for (const auto& icon : slot.youGiveIcons) {
            // Hidden icons are not part of the price, so the result has as many entries as the
            // offer has resources on show. Food at 10 with 5 in stock reads "3 10 short".
            if (!icon.icon->ActiveSelf()) continue;
            shown.push_back(std::to_string(static_cast<int>(icon.resource)) + " " + icon.amountText->Text() +
                            (icon.missing->ActiveSelf() ? " short" : ""));
        }
        return shown;
    }

    EntitiesDatabase catalogue;
    Game game;
    SessionState session;
    engine::GameObject* safe = nullptr;
    std::vector<std::string> handed;
    Game::Shape handedShape;
    Game::TerraformingType handedType = Game::TerraformingType::Default;
};

TEST_F(TerraformBarterPanelUITest, EachSlotShowsTodaysShapeAndItsPriceMarkedWhereTheColonyIsShort) {
    TerraformBarterPanelUI& panel = MakePanel();
    panel.Show();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(Price(Slot(panel, 0)), (std::vector<std::string>{"0 15"}));
    EXPECT_EQ(Price(Slot(panel, 2)), (std::vector<std::string>{"0 10", "3 10 short"}));
    // Four cells in two columns, six in three; the card's width follows.
    const TerraformingPanelWithResize& water = *Slot(panel, 0).terraformingPanel;
    EXPECT_EQ(water.gridLayoutGroup->constraintCount, 2);
    EXPECT_FLOAT_EQ(water.rt()->Size().x, 2 * water.OriginalWidth());
    EXPECT_EQ(Slot(panel, 1).terraformingPanel->gridLayoutGroup->constraintCount, 3);
    EXPECT_EQ(Slot(panel, 1).Terraforming().size(), 6u);
    EXPECT_EQ(Slot(panel, 1).TerraformingType(), Game::TerraformingType::Feature);
    // The stock changes: the markers follow at the next showing.
    game.GetSystem(R::Food).current = 10;
    // 12 minerals no longer cover the first offer's 15 but still cover the 10 of the third, so one
    // marker appears while the food marker goes.
    game.GetSystem(R::Mineral).current = 12;
    panel.Hide();
    panel.Show();
    EXPECT_EQ(Price(Slot(panel, 0)), (std::vector<std::string>{"0 15 short"}));
    EXPECT_EQ(Price(Slot(panel, 2)), (std::vector<std::string>{"0 10", "3 10"}));
}

TEST_F(TerraformBarterPanelUITest, APurchaseCountsForTheLabOnItsOwnCellOnly) {
    // The key joins the lab's cell and the offer. The first entry matches the lab at (2, 3) and
    // closes slot 1; the second names the offer of slot 0 but another cell, so that slot stays
    // open.
    game.turnTerraformBartersTaken = {Game::TerraformBarterKey(2, 3, "lab-clean"),
                                      Game::TerraformBarterKey(5, 5, "lab-water")};
    TerraformBarterPanelUI& panel = MakePanel();
    panel.Show();
    EXPECT_TRUE(Slot(panel, 1).DealWasMade());
    EXPECT_FALSE(Slot(panel, 1).button->interactable);
    EXPECT_FALSE(Slot(panel, 0).DealWasMade());
    EXPECT_TRUE(Slot(panel, 0).button->interactable);
    // The slot opens again through this call alone: the test neither empties the list of taken
    // deals nor shows the panel again.
    panel.RefreshBarters();
    EXPECT_FALSE(Slot(panel, 1).DealWasMade());
}

TEST_F(TerraformBarterPanelUITest, AnAffordableOfferGoesToTheBuildControllerAndATooDearOneShowsTheNotice) {
    TerraformBarterPanelUI& panel = MakePanel();
    panel.Show();
    panel.OnBarterButtonPressed(2);  // 10 food of 5
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(panel.IsShown());
    ASSERT_TRUE(panel.notEnoughPanel->ActiveSelf());
    EXPECT_EQ(panel.terraformingPanel->types, (Game::Shape{K::Minerals, K::Minerals}));
    // The notice lists the whole price, the 10 minerals the colony has as well as the 10 food it
    // lacks, each with a minus sign.
    EXPECT_EQ(panel.youGiveResourceAmountUis[0]->amountText->Text(), "-10");
    EXPECT_EQ(panel.youGiveResourceAmountUis[0]->resourceImage->Sprite(), "icon-0");
    EXPECT_EQ(panel.youGiveResourceAmountUis[1]->amountText->Text(), "-10");
    EXPECT_EQ(panel.youGiveResourceAmountUis[1]->resourceImage->Sprite(), "icon-3");
    // 10 minerals of 20 are enough, so the shape is handed over and the panel closes. The single
    // entry in `handed` also shows that the refused press before it left nothing behind.
    panel.OnBarterButtonPressed(1);
    EXPECT_EQ(handed, (std::vector<std::string>{"lab-clean"}));
    EXPECT_EQ(handedShape.size(), 6u);
    EXPECT_EQ(handedType, Game::TerraformingType::Feature);
    EXPECT_FALSE(panel.IsShown());
    // Nothing is paid here: that waits for the shape's application.
    EXPECT_EQ(game.GetSystem(R::Mineral).current, 20);
}

TEST_F(TerraformBarterPanelUITest, AnOfferWithoutAShapeTodayShowsAnEmptyCardOfItsOwnWidth) {
    // Set before the first showing, so the slot has no earlier shape whose icons could linger.
    catalogue.availableTerraformBarters[0]->current = -1;
    TerraformBarterPanelUI& panel = MakePanel();
    panel.Show();
    const TerraformingPanelWithResize& card = *Slot(panel, 0).terraformingPanel;
    EXPECT_EQ(card.IconCount(), 0u);
    EXPECT_FLOAT_EQ(card.rt()->Size().x, card.OriginalWidth());
    // Fewer offers than slots: the rest stay hidden.
    catalogue.availableTerraformBarters.resize(1);
    // Neither Setup nor Hide is called in between: Show itself has to notice that the catalogue
    // shrank from three offers to one.
    panel.Show();
    EXPECT_FALSE(Slot(panel, 1).gameObject().ActiveSelf());
}

TEST_F(TerraformBarterPanelUITest, EveryLanguageLaysOutTheLabAndItsNotice) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        ASSERT_TRUE(sweep.Switch(language)) << name;
        // Marks slot 0 as bought, so the layout check covers a closed deal beside two open ones.
        game.turnTerraformBartersTaken = {Game::TerraformBarterKey(2, 3, "lab-water")};
        TerraformBarterPanelUI& panel = MakePanel();
        panel.Show();
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        // The third offer is too dear with 5 food, which brings up the notice that the next check
        // measures.
        panel.OnBarterButtonPressed(2);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(*panel.notEnoughPanel, panels_test::PanelLayout()),
                    IsEmpty())
            << name;
        // Removes the canvas with the panel and the notice; the frame completes that before `safe`
        // is set to a new one.
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

}  // namespace
