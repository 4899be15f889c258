/*
 * Builds the lab panel with its slots and its not-enough notice, refreshes them on opening, and
 * turns a press into a choice. Slot i shows entry i of the catalogue's offers, and its button
 * reports the same i. A press fills the notice's price rows and checks the price: if it is
 * covered, the shape goes out through the callback and the panel closes, otherwise the notice
 * opens over it. Setup must come before Show for the slots to be filled, and the objects it is
 * given must outlive the panel's use of them.
 */
#include "ui/TerraformBarterPanelUI.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/ModalPanel.h"
#include "ui/PriceCheck.h"
#include "ui/ResourceAmountUI.h"
#include "ui/TerraformBarterButtonUI.h"
#include "ui/TerraformingPanelWithResize.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

// Show walks the slots, not the catalogue, so offers after the third are not displayed.
constexpr int kSlots = 3;
// The notice lists at most the first two entries of a price, while the check in
// OnBarterButtonPressed is given the whole list.
constexpr int kPriceRows = 2;
constexpr float kWidth = 1240;
constexpr float kInner = kWidth - 2 * UiStyle::kPadding;
constexpr float kSlotsTop = 140;
constexpr float kSlotHeight = 340;
constexpr float kSlotGap = 16;
// The heights build on each other: the close row starts at 140 + 340 + 32 = 512, and the panel
// ends one button and one padding below that. A taller slot therefore moves both.
constexpr float kCloseTop = kSlotsTop + kSlotHeight + 32;
constexpr float kHeight = kCloseTop + UiStyle::kTouchSize + UiStyle::kPadding;
constexpr float kButtonWidth = 304;
constexpr float kNoticeWidth = 760;
constexpr float kNoticeHeight = 520;

}  // namespace

void TerraformBarterPanelUI::Awake() {
    engine::GameObject& panel = ModalPanel::Create(
        gameObject(), "Lab Panel", LanguagesManager::Localize("$Game_Panel_Lab_Title"), kWidth, kHeight);
    UiKit::AddLabel(UiKit::Place(panel, "Description", UiStyle::kPadding, 84, kInner, 40).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Lab_Description"), UiStyle::kBodySize,
                    UiStyle::kMuted);
    ui::RectTransform& slots =
        UiKit::Place(panel, "Slots", UiStyle::kPadding, kSlotsTop, kInner, kSlotHeight);
    auto& row = slots.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = kSlotGap;
    // Three slots have two gaps between them, so 2 * 16 = 32 is taken off before the width is
    // divided.
    const float slotWidth = (kInner - kSlotGap * (kSlots - 1)) / kSlots;
    for (int i = 0; i < kSlots; ++i) {
        // The press handler added below captures i by value, so each slot keeps its own index
        // after the loop has ended.
        TerraformBarterButtonUI& slot = TerraformBarterButtonUI::Create(
            slots.gameObject(), "Lab Offer " + std::to_string(i), slotWidth, kSlotHeight);
        (void)slot.button->onClick.Add([this, i] { OnBarterButtonPressed(i); });
        // Stays hidden until Show finds an offer for it.
        slot.gameObject().SetActive(false);
        availableBarterUIs.emplace_back(slot);
    }
    ui::Button& close =
        UiKit::Button(UiKit::Place(panel, "Close Row", (kWidth - kButtonWidth) / 2, kCloseTop, kButtonWidth,
                                   UiStyle::kTouchSize)
                          .gameObject(),
                      "Lab Close", LanguagesManager::Localize("$General_Close"), kButtonWidth);
    (void)close.onClick.Add([this] { Hide(); });
    BuildNotice();
    // Comes last, once the slots and the notice exist; the panel then stays hidden until Show.
    gameObject().SetActive(false);
}

// Makes the notice a child of the panel's object, so hiding the panel hides it as well. Its parts
// are stacked 16 apart: text from 36 to 100, card from 116 to 308, price from 324 to 372.
void TerraformBarterPanelUI::BuildNotice() {
    engine::GameObject& notice = UiKit::Fill(gameObject(), "Not Enough").gameObject();
    engine::GameObject& panel =
        ModalPanel::Create(notice, "Not Enough Panel", "", kNoticeWidth, kNoticeHeight);
    const float inner = kNoticeWidth - 2 * UiStyle::kPadding;
    UiKit::AddLabel(UiKit::Place(panel, "Text", UiStyle::kPadding, 36, inner, 64).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Lab_NotEnough"), UiStyle::kBodySize,
                    UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    TerraformingPanelWithResize& card = TerraformingPanelWithResize::Create(panel, "Shape", 64, 192);
    ui::RectTransform& cardRect = *card.rt();
    cardRect.anchorMin = cardRect.anchorMax = cardRect.pivot = {0.5f, 1};
    cardRect.anchoredPosition = {0, -116};
    terraformingPanel = card;
    ui::RectTransform& prices = UiKit::Place(panel, "Price", UiStyle::kPadding, 324, inner, 48);
    auto& layout = prices.gameObject().AddComponent<ui::HorizontalLayout>();
    layout.spacing = 24;
    layout.childAlignment = ui::LayoutGroup::Alignment::MiddleCenter;
    for (int j = 0; j < kPriceRows; ++j)
        youGiveResourceAmountUis.emplace_back(ResourceAmountUI::Create(
            prices.gameObject(), "Price " + std::to_string(j), 48, 150, UiStyle::kBad));
    // The handler below captures a reference to the scene object, not to a local copy, so it stays
    // valid after this method returns for as long as that object lives.
    ui::Button& back =
        UiKit::Button(UiKit::Place(panel, "Back Row", (kNoticeWidth - kButtonWidth) / 2,
                                   kNoticeHeight - UiStyle::kPadding - UiStyle::kTouchSize, kButtonWidth,
                                   UiStyle::kTouchSize)
                          .gameObject(),
                      "Lab Not Enough Back", LanguagesManager::Localize("$General_Back"), kButtonWidth);
    (void)back.onClick.Add([&notice] { notice.SetActive(false); });
    notEnoughPanel = notice;
    notice.SetActive(false);
}

void TerraformBarterPanelUI::Setup(const EntitiesDatabase& catalogue, Game& game, SessionState& session) {
    _catalogue = &catalogue;
    _game = &game;
    _session = &session;
}

void TerraformBarterPanelUI::Show() {
    // Hide leaves the notice's own state alone, so one left open would otherwise come back with
    // the panel.
    if (notEnoughPanel) notEnoughPanel->SetActive(false);
    if (_catalogue && _game) {
        const Coord lab = _game->TerraformingLabCoord;
        const std::vector<std::string>& bought = _game->TurnTerraformBartersTaken();
        for (std::size_t i = 0; i < availableBarterUIs.size(); ++i) {
            TerraformBarterButtonUI* slot = availableBarterUIs[i].Get();
            if (!slot) continue;
            // The bound is tested before the entry is read, and a null entry counts as no offer.
            const bool offered = i < _catalogue->availableTerraformBarters.size() &&
                                 _catalogue->availableTerraformBarters[i] != nullptr;
            slot->gameObject().SetActive(offered);
            if (!offered) {
                // Dropping the offer matters beyond the looks: Hide would show the slot again and
                // a press would be acted on if it still held one.
                slot->Clear();
                continue;
            }
            const TerraformBarter& barter = *_catalogue->availableTerraformBarters[i];
            // Bought from this lab: the same offer at a lab on another cell is a purchase of its own.
            const bool taken =
                std::find(bought.begin(), bought.end(),
                          Game::TerraformBarterKey(lab.row, lab.col, barter.uid)) != bought.end();
            // Setup does not touch the purchase state, so it is written on every opening, false
            // included, or a slot would keep the mark of an earlier one.
            slot->Setup(barter, *_game);
            slot->SetBarterDealState(taken);
        }
    }
    gameObject().SetActive(true);
}

void TerraformBarterPanelUI::Hide() {
    for (const auto& slot : availableBarterUIs) {
        // Only slots that hold an offer are turned on again; those Show cleared stay hidden.
        if (slot && slot->barter) slot->gameObject().SetActive(true);
    }
    gameObject().SetActive(false);
}

bool TerraformBarterPanelUI::IsShown() const { return gameObject().ActiveSelf(); }

// Changes only how the slots look. The list of purchases is left as it is, so the next Show marks
// the slots from that list again.
void TerraformBarterPanelUI::RefreshBarters() {
    for (const auto& slot : availableBarterUIs) {
        if (slot) slot->SetBarterDealState(false);
    }
}

void TerraformBarterPanelUI::OnBarterButtonPressed(int slot) {
    if (!_catalogue || !_game || slot < 0 || static_cast<std::size_t>(slot) >= availableBarterUIs.size())
        return;
    TerraformBarterButtonUI* chosen = availableBarterUIs[static_cast<std::size_t>(slot)].Get();
    if (!chosen || !chosen->barter) return;
    const TerraformBarter& barter = *chosen->barter;
    for (std::size_t j = 0; j < youGiveResourceAmountUis.size(); ++j) {
        ResourceAmountUI* row = youGiveResourceAmountUis[j].Get();
        if (!row) continue;
        // Rows beyond the end of the price get no resource and are hidden: with a single price
        // entry, row 0 is filled and row 1 goes away.
        const Resource* resource =
            j < barter.youGive.size() ? _catalogue->ResourceFromType(barter.youGive[j].resource) : nullptr;
        row->gameObject().SetActive(resource != nullptr);
        if (resource) row->Set(resource->resourceIcon, "-" + std::to_string(barter.youGive[j].amount));
    }
    // The whole price, as the shape's application will take it.
    if (!PriceCheck::Covers(*_game, barter.youGive)) {
        if (TerraformingPanelWithResize* card = terraformingPanel.Get()) {
            // The shape is copied from the slot's card, so the notice shows the same cells the
            // player pressed.
            card->types = chosen->Terraforming();
            card->terraformingType = Game::TerraformingType::Feature;
            card->Reset();
            card->Resize();
        }
        if (notEnoughPanel) notEnoughPanel->SetActive(true);
        // The lab panel stays open beneath the notice, and the back button returns to it.
        return;
    }
    // Runs before Hide, and nothing is paid or recorded here. The shape is passed by reference to
    // the slot's cells, so a receiver that needs it later must copy it.
    if (selectFeatureTerraform)
        selectFeatureTerraform(chosen->Terraforming(), barter, chosen->TerraformingType());
    Hide();
}

// Empties the session's list only; slots already marked keep their look until RefreshBarters or
// the next Show.
void TerraformBarterPanelUI::ClearBarterSaves() {
    if (_session && _session->turnTerraformBartersTaken) _session->turnTerraformBartersTaken->clear();
}
