/*
 * Builds one offer slot in code and shows a barter in it. Create lays out a pressable row from
 * left to right, with a hidden entry for each resource on both sides and a hidden mark at the end.
 * Setup then only switches on the entries the offer names, while SetBarterDealState separately
 * switches between open and taken. The offer is kept by pointer, so it must outlive its use by the
 * slot. Setup leaves the deal state as it was, so a caller that reuses a slot sets both.
 */
#include "ui/BarterButtonUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/Barter.h"
#include "text/LanguagesManager.h"
#include "ui/ResourceAmountUI.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

// BarterPanelUI.cpp spaces its slots with its own constant of 96, so the two heights must change
// together.
constexpr float kHeight = 96;
constexpr float kCaptionWidth = 180;
constexpr float kIconsWidth = 250;
constexpr float kArrowWidth = 56;
constexpr float kGap = 8;
constexpr float kIcon = 44;
// Two entries and the gap between them take 2 * 120 + 8 = 248 of the 250 a side has.
constexpr float kEntryWidth = 120;
// Captions on the light slot: a softer dark than its amounts.
constexpr ui::Color kCaption{0.33f, 0.38f, 0.47f, 1};
constexpr ui::Color kTakenPill{0.2f, 0.62f, 0.38f, 1};

// Every resource a barter can name, in the order the slot shows them.
constexpr Game::Resource kResources[] = {Game::Resource::Food, Game::Resource::Water, Game::Resource::Mineral,
                                         Game::Resource::Energy, Game::Resource::Workers};

// The first entry of the resource, or null; the pointer leads into the vector and holds only while
// that is unchanged. With Food 5 followed by Food 3 the slot shows 5.
const Game::Amount* FirstOf(const std::vector<Game::Amount>& amounts, Game::Resource resource) {
    for (const Game::Amount& amount : amounts) {
        if (amount.resource == resource) return &amount;
    }
    return nullptr;
}

// Only switches entries on, so Clear must have hidden those of the previous offer first.
void ShowSide(std::vector<BarterButtonUI::IconResource>& icons, const std::vector<Game::Amount>& amounts) {
    for (BarterButtonUI::IconResource& entry : icons) {
        const Game::Amount* amount = FirstOf(amounts, entry.resource);
        if (!amount || !entry.icon) continue;
        if (entry.amountText) UiKit::SetText(*entry.amountText, std::to_string(amount->amount));
        entry.icon->SetActive(true);
    }
}

}  // namespace

BarterButtonUI& BarterButtonUI::Create(engine::GameObject& parent, const std::string& name, float width) {
    ui::RectTransform& rect = UiKit::Child(parent, name, width, kHeight);
    UiKit::AddImage(rect.gameObject(), UiStyle::kButtonSprite, ui::Color::White(), true);
    auto& pressable = rect.gameObject().AddComponent<ui::Button>();
    pressable.transition = ui::Selectable::Transition::SpriteSwap;
    pressable.sprites.pressed = UiStyle::kButtonPressedSprite;
    BarterButtonUI& slot = rect.gameObject().AddComponent<BarterButtonUI>();
    slot.button = pressable;

    // Everything but the mark goes under Content, so its CanvasGroup can fade the row without
    // fading the mark.
    ui::RectTransform& content = UiKit::Fill(rect.gameObject(), "Content");
    slot._content = content.gameObject().AddComponent<ui::CanvasGroup>();
    // The running left edge: each block is placed at x and then moves it on, so the order of the
    // calls below is the order on screen.
    float x = UiStyle::kPadding * 0.75f;
    auto caption = [&](const char* objectName, const char* key) {
        ui::Label& label = UiKit::AddLabel(
            UiKit::Place(content.gameObject(), objectName, x, 0, kCaptionWidth, kHeight).gameObject(),
            LanguagesManager::Localize(key), UiStyle::kCaptionSize, kCaption, ui::TextAlign::Left,
            ui::TextVAlign::Middle);
        label.SetWrap(true);
        x += kCaptionWidth + kGap;
    };
    auto side = [&](const char* objectName, std::vector<IconResource>& icons) {
        ui::RectTransform& row = UiKit::Place(content.gameObject(), objectName, x, 0, kIconsWidth, kHeight);
        auto& layout = row.gameObject().AddComponent<ui::HorizontalLayout>();
        layout.spacing = kGap;
        layout.childAlignment = ui::LayoutGroup::Alignment::MiddleLeft;
        for (Game::Resource resource : kResources) {
            ResourceAmountUI& entry =
                ResourceAmountUI::Create(row.gameObject(), std::string(SpriteAtlasMapping::GetIcon(resource)),
                                         kIcon, kEntryWidth, UiStyle::kDark);
            entry.resourceImage->SetSprite(SpriteAtlasMapping::GetIcon(resource));
            entry.gameObject().SetActive(false);
            icons.push_back({resource, entry.gameObject(), entry.amountText});
        }
        x += kIconsWidth + kGap;
    };
    caption("You Give", "$Game_Panel_Barter_YouGive");
    side("Give Icons", slot.youGiveIcons);
    UiKit::AddLabel(UiKit::Place(content.gameObject(), "Arrow", x, 0, kArrowWidth, kHeight).gameObject(),
                    "\xE2\x86\x92", UiStyle::kTitleSize, kCaption, ui::TextAlign::Center,
                    ui::TextVAlign::Middle);
    x += kArrowWidth + kGap;
    caption("You Get", "$Game_Panel_Barter_YouGet");
    side("Get Icons", slot.theyGiveIcons);

    // The taken mark: a green pill at the end of the row.
    const float pillWidth = width - x - UiStyle::kPadding * 0.75f;
    // The blocks above advance x by 956 in all, which leaves the mark width - 956 - 1.5 *
    // kPadding; the slot must be wide enough to keep that positive.
    ui::RectTransform& pill = UiKit::Place(rect.gameObject(), "Taken", x, (kHeight - 48) / 2, pillWidth, 48);
    UiKit::AddImage(pill.gameObject(), "ui_card", kTakenPill, true).raycastTarget = false;
    UiKit::AddLabel(UiKit::Fill(pill.gameObject(), "Text").gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Barter_Taken"), UiStyle::kSmallSize,
                    UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    slot.enableOnBarterDeal.emplace_back(pill.gameObject());
    pill.gameObject().SetActive(false);
    return slot;
}

void BarterButtonUI::Clear() {
    // A null barter also tells BarterPanelUI::Hide to leave the slot hidden.
    barter = nullptr;
    for (auto* side : {&youGiveIcons, &theyGiveIcons}) {
        for (IconResource& entry : *side) {
            if (entry.icon) entry.icon->SetActive(false);
        }
    }
}

void BarterButtonUI::Setup(const ::Barter& offer) {
    Clear();
    barter = &offer;
    ShowSide(youGiveIcons, offer.youGive);
    ShowSide(theyGiveIcons, offer.theyGive);
}

// Passing false reverses each step of passing true, so the same slot can be reopened for a later
// day.
void BarterButtonUI::SetBarterDealState(bool dealWasMade) {
    _dealWasMade = dealWasMade;
    for (const auto& object : enableOnBarterDeal) {
        if (object) object->SetActive(dealWasMade);
    }
    for (const auto& object : disableOnBarterDeal) {
        if (object) object->SetActive(!dealWasMade);
    }
    if (button) button->interactable = !dealWasMade;
    // A taken offer fades back behind the ones still open.
    if (_content) _content->alpha = dealWasMade ? 0.45f : 1.0f;
}
