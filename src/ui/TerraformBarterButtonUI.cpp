/*
 * Builds one offer slot and keeps it in step with the offer, the colony's stock and the purchase.
 * Create lays out the objects once and stores references to them in the slot; Setup then fills
 * them for an offer, while UpdateMissing and SetBarterDealState only switch parts on, off or dim.
 * Setup keeps bare pointers to the offer and the game, so both must live as long as the slot may
 * refresh its markers. It leaves the purchase state alone, so the caller sets that separately.
 */
#include "ui/TerraformBarterButtonUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/PriceCheck.h"
#include "ui/ResourceAmountUI.h"
#include "ui/TerraformingPanelWithResize.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr float kColumnWidth = 72;
constexpr float kCardHeight = 216;
constexpr float kCardTop = 20;
constexpr float kRowHeight = 56;
constexpr float kIcon = 44;
constexpr float kEntryWidth = 124;
constexpr ui::Color kMissing{1.0f, 0.38f, 0.38f, 0.35f};
constexpr ui::Color kBoughtPill{0.2f, 0.62f, 0.38f, 1};

// One price entry is built per resource listed here, in this order; a price in a resource left out
// would have no entry to show it.
constexpr Game::Resource kResources[] = {Game::Resource::Mineral, Game::Resource::Food, Game::Resource::Water,
                                         Game::Resource::Energy, Game::Resource::Workers};

}  // namespace

TerraformBarterButtonUI& TerraformBarterButtonUI::Create(engine::GameObject& parent, const std::string& name,
                                                         float width, float height) {
    ui::RectTransform& rect = UiKit::Child(parent, name, width, height);
    UiKit::AddImage(rect.gameObject(), UiStyle::kButtonSprite, ui::Color::White(), true);
    auto& pressable = rect.gameObject().AddComponent<ui::Button>();
    pressable.transition = ui::Selectable::Transition::SpriteSwap;
    pressable.sprites.pressed = UiStyle::kButtonPressedSprite;
    TerraformBarterButtonUI& slot = rect.gameObject().AddComponent<TerraformBarterButtonUI>();
    slot.button = pressable;

    // The shape, centred along the top; it grows with the columns of the day's shape.
    TerraformingPanelWithResize& card =
        TerraformingPanelWithResize::Create(rect.gameObject(), "Shape", kColumnWidth, kCardHeight);
    ui::RectTransform& cardRect = *card.rt();
    // With anchors and pivot at the top centre, the card widens equally to both sides when Resize
    // changes its width.
    cardRect.anchorMin = cardRect.anchorMax = cardRect.pivot = {0.5f, 1};
    cardRect.anchoredPosition = {0, -kCardTop};
    card.gameObject().AddComponent<ui::CanvasGroup>();
    slot.terraformingPanel = card;

    // Measured from the top: a slot 340 high puts the price at 340 - 56 - 20 = 264, which is 28
    // below the card's end at 20 + 216 = 236.
    const float rowTop = height - kRowHeight - 20;
    ui::RectTransform& price = UiKit::Place(rect.gameObject(), "Price", 12, rowTop, width - 24, kRowHeight);
    auto& layout = price.gameObject().AddComponent<ui::HorizontalLayout>();
    layout.spacing = 8;
    layout.childAlignment = ui::LayoutGroup::Alignment::MiddleCenter;
    for (Game::Resource resource : kResources) {
        const std::string icon = SpriteAtlasMapping::GetIcon(resource);
        ui::RectTransform& entry = UiKit::Child(price.gameObject(), icon, kEntryWidth, kRowHeight);
        // The not-enough marker: a red glow behind the entry.
        ui::RectTransform& missing = UiKit::Fill(entry.gameObject(), "Missing");
        UiKit::AddImage(missing.gameObject(), "ui_card", kMissing, true).raycastTarget = false;
        ui::RectTransform& inner = UiKit::Place(entry.gameObject(), "Amount Row", 12,
                                                (kRowHeight - kIcon) / 2, kEntryWidth - 16, kIcon);
        ResourceAmountUI& amount =
            ResourceAmountUI::Create(inner.gameObject(), "Row", kIcon, kEntryWidth - 16, UiStyle::kDark);
        amount.resourceImage->SetSprite(icon);
        missing.gameObject().SetActive(false);
        entry.gameObject().SetActive(false);
        // The braces fill IconResource by position, so they must follow its field order: resource,
        // icon, missing, amount, amountText.
        slot.youGiveIcons.push_back(
            {resource, entry.gameObject(), missing.gameObject(), 0, amount.amountText});
    }
    slot.disableOnBarterDeal.emplace_back(price.gameObject());

    // Shares the price row's place, 4 lower as (56 - 48) / 2, since SetBarterDealState shows only
    // one of the two at a time.
    ui::RectTransform& bought =
        UiKit::Place(rect.gameObject(), "Bought", (width - 220) / 2, rowTop + (kRowHeight - 48) / 2, 220, 48);
    UiKit::AddImage(bought.gameObject(), "ui_card", kBoughtPill, true).raycastTarget = false;
    UiKit::AddLabel(UiKit::Fill(bought.gameObject(), "Text").gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Lab_Bought"), UiStyle::kSmallSize, UiStyle::kText,
                    ui::TextAlign::Center, ui::TextVAlign::Middle);
    bought.gameObject().SetActive(false);
    slot.enableOnBarterDeal.emplace_back(bought.gameObject());
    return slot;
}

// The markers need no reset, because each is a child of the icon hidden here. The game pointer and
// the purchase state stay as they were.
void TerraformBarterButtonUI::Clear() {
    barter = nullptr;
    for (IconResource& entry : youGiveIcons) {
        entry.amount = 0;
        if (entry.icon) entry.icon->SetActive(false);
    }
}

void TerraformBarterButtonUI::Setup(const TerraformBarter& offer, const Game& game) {
    Clear();
    barter = &offer;
    _game = &game;
    for (IconResource& entry : youGiveIcons) {
        for (const Game::Amount& price : offer.youGive) {
            // The break below ends the search at the first match, so a price listing Food 3 and
            // then Food 2 reads 3.
            if (price.resource != entry.resource) continue;
            entry.amount = price.amount;
            if (entry.amountText) UiKit::SetText(*entry.amountText, std::to_string(price.amount));
            if (entry.icon) entry.icon->SetActive(true);
            break;
        }
    }
    if (TerraformingPanelWithResize* card = terraformingPanel.Get()) {
        const Game::Shape* shape = offer.CurrentShape();
        // The cells must be set before Reset and Resize, which both read them. An offer without a
        // shape gives an empty card: Reset removes the old icons and Resize keeps the last width.
        card->types = shape ? *shape : Game::Shape{};
        card->terraformingType = Game::TerraformingType::Feature;
        card->Reset();
        card->Resize();
    }
    UpdateMissing();
}

void TerraformBarterButtonUI::UpdateMissing() {
    // OnEnable calls this too, and the slot may hold no offer then: before the first Setup or
    // after Clear.
    if (!_game || !barter) return;
    for (IconResource& entry : youGiveIcons) {
        if (entry.missing)
            entry.missing->SetActive(PriceCheck::Short(*_game, barter->youGive, entry.resource));
    }
}

void TerraformBarterButtonUI::SetBarterDealState(bool dealWasMade) {
    _dealWasMade = dealWasMade;
    for (const auto& object : enableOnBarterDeal) {
        if (object) object->SetActive(dealWasMade);
    }
    for (const auto& object : disableOnBarterDeal) {
        if (object) object->SetActive(!dealWasMade);
    }
    // The panel's press handler does not look at the purchase state, so this is what keeps a
    // bought slot from being chosen again.
    if (button) button->interactable = !dealWasMade;
    if (terraformingPanel) {
        if (auto* group = terraformingPanel->gameObject().GetComponent<ui::CanvasGroup>())
            group->alpha = dealWasMade ? 0.45f : 1.0f;
    }
}

// The result refers to the card's own cells, so the next Setup of this slot changes what the
// caller sees; copy it to keep it.
const Game::Shape& TerraformBarterButtonUI::Terraforming() const {
    static const Game::Shape none;
    return terraformingPanel ? terraformingPanel->types : none;
}

Game::TerraformingType TerraformBarterButtonUI::TerraformingType() const {
    return terraformingPanel ? terraformingPanel->terraformingType : Game::TerraformingType::Feature;
}
