#include "ui/LeavingColonistsUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SpriteAtlasMapping.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

void LeavingColonistsUI::Awake() {
    UiKit::Shade(gameObject());
    engine::GameObject& panel =
        UiKit::Panel(gameObject(), "Leaving Panel", LanguagesManager::Localize("$Game_Panel_Colonists_Title"),
                     610, 300, 700, 420);
    descriptionText = UiKit::AddLabel(UiKit::Place(panel, "Description", 32, 90, 636, 150).gameObject(), "");
    amountText = UiKit::AddLabel(UiKit::Place(panel, "Amount", 32, 240, 636, 56).gameObject(), "",
                                 UiStyle::kTitleSize, UiStyle::kWarning, engine::ui::TextAlign::Center);
    engine::ui::RectTransform& buttons = UiKit::Place(panel, "Buttons", 32, 316, 636, UiStyle::kTouchSize);
    auto& row = buttons.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing;
    engine::ui::Button& back = UiKit::Button(buttons.gameObject(), "Leaving Back",
                                             LanguagesManager::Localize("$Game_Panel_Colonists_Back"), 312);
    (void)back.onClick.Add([this] { Hide(); });
    engine::ui::Button& yes = UiKit::Button(buttons.gameObject(), "Leaving Accept",
                                            LanguagesManager::Localize("$Game_Panel_Colonists_Accept"), 312);
    (void)yes.onClick.Add([this] { PressedYes(); });
    gameObject().SetActive(false);
}

void LeavingColonistsUI::Show(const std::string& description, int amount) {
    if (descriptionText) descriptionText->SetText(description);
    if (amountText) amountText->SetText(std::to_string(amount));
    gameObject().SetActive(true);
}

void LeavingColonistsUI::ShowMissing(Game::Amount missing) {
    _missing = missing;
    const std::string tag = "<sprite name=" + SpriteAtlasMapping::GetIcon(missing.resource) + ">";
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_Leaving_Description", tag, missing.amount),
         missing.amount);
}

void LeavingColonistsUI::ShowNotEnoughHouses(int colonists) {
    _missing = {Game::Resource::Mineral, 0};
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_NotEnough_Description"), colonists);
}

void LeavingColonistsUI::ShowMissingHouses(int colonists) {
    _missing = {Game::Resource::Mineral, 0};
    Show(LanguagesManager::Localize("$Game_Panel_Colonists_Missing_Description"), colonists);
}

void LeavingColonistsUI::PressedYes() {
    const Game::Amount kept = _missing;
    Hide();
    confirmed.Raise(kept);
}

void LeavingColonistsUI::Hide() { gameObject().SetActive(false); }
