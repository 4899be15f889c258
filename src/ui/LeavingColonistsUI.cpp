/*
 * Builds a modal warning panel with a message, one large number and two buttons, and reports when
 * the player accepts. Awake creates the widgets and leaves the object inactive. ShowMissing and
 * the two housing variants first store in _missing the amount to report, then Show fills the
 * labels and activates the object. Accepting hides the panel and raises confirmed with that
 * amount, while going back only hides it.
 */
#include "ui/LeavingColonistsUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SpriteAtlasMapping.h"
#include "text/LanguagesManager.h"
#include "ui/ModalPanel.h"
#include "ui/UiKit.h"

namespace {

constexpr float kWidth = 820;
constexpr float kHeight = 460;
constexpr float kInner = kWidth - 2 * UiStyle::kPadding;

}  // namespace

void LeavingColonistsUI::Awake() {
    engine::GameObject& panel =
        ModalPanel::Create(gameObject(), "Leaving Panel",
                           LanguagesManager::Localize("$Game_Panel_Colonists_Title"), kWidth, kHeight);
    descriptionText =
        UiKit::AddLabel(UiKit::Place(panel, "Description", UiStyle::kPadding, 90, kInner, 150).gameObject(),
                        "", UiStyle::kBodySize);
    amountText =
        UiKit::AddLabel(UiKit::Place(panel, "Amount", UiStyle::kPadding, 246, kInner, 64).gameObject(), "",
                        44, UiStyle::kWarning, engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    // The row's top is the panel height less one padding and the row's own height, so it ends one
    // padding above the bottom edge.
    engine::ui::RectTransform& buttons =
        UiKit::Place(panel, "Buttons", UiStyle::kPadding, kHeight - UiStyle::kPadding - UiStyle::kTouchSize,
                     kInner, UiStyle::kTouchSize);
    auto& row = buttons.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing * 2;
    // Two buttons and the gap between them fill the inner width exactly: 2 * half + spacing =
    // kInner.
    const float half = (kInner - row.spacing) / 2;
    engine::ui::Button& back = UiKit::Button(buttons.gameObject(), "Leaving Back",
                                             LanguagesManager::Localize("$Game_Panel_Colonists_Back"), half);
    (void)back.onClick.Add([this] { Hide(); });
    engine::ui::Button& yes = UiKit::Button(buttons.gameObject(), "Leaving Accept",
                                            LanguagesManager::Localize("$Game_Panel_Colonists_Accept"), half);
    (void)yes.onClick.Add([this] { PressedYes(); });
    gameObject().SetActive(false);
}

void LeavingColonistsUI::Show(const std::string& description, int amount) {
    if (descriptionText) UiKit::SetText(*descriptionText, description);
    if (amountText) UiKit::SetText(*amountText, std::to_string(amount));
    gameObject().SetActive(true);
}

void LeavingColonistsUI::ShowMissing(Game::Amount missing) {
    _missing = missing;
    const std::string tag = "<sprite name=" + SpriteAtlasMapping::GetIcon(missing.resource) + ">";
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_Leaving_Description", tag, missing.amount),
         missing.amount);
}

void LeavingColonistsUI::ShowNotEnoughHouses(int colonists) {
    // Replaces any shortfall left by an earlier ShowMissing, so accepting reports zero minerals;
    // the colonist count is only displayed.
    _missing = {Game::Resource::Mineral, 0};
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_NotEnough_Description"), colonists);
}

void LeavingColonistsUI::ShowMissingHouses(int colonists) {
    _missing = {Game::Resource::Mineral, 0};
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_Missing_Description"), colonists);
}

void LeavingColonistsUI::PressedYes() {
    // The amount is copied and the panel hidden before the event goes out, so a handler may open
    // the panel again without its new _missing changing this report or a late Hide closing it.
    const Game::Amount kept = _missing;
    Hide();
    confirmed.Raise(kept);
}

void LeavingColonistsUI::Hide() { gameObject().SetActive(false); }
