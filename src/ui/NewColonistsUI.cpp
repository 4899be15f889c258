/*
 * Lets the player choose how many arriving colonists to take in, and reports the number through
 * takeColonists. Awake builds the controls and hides the panel; UpdateControls then fits them to
 * the arrival, and SetSingleTimeRestrain can pin the amount afterwards. Both set the slider
 * silently and call SliderChanged themselves, which keeps `_takeAmount` and its label in step with
 * the slider. The panel does not hide itself on a press: that is left to its owner.
 */
#include "ui/NewColonistsUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "model/Game.h"
#include "model/SpriteAtlasMapping.h"
#include "text/LanguagesManager.h"
#include "ui/ModalPanel.h"
#include "ui/UiKit.h"

namespace {

constexpr float kWidth = 800;
constexpr float kHeight = 480;
constexpr float kInner = kWidth - 2 * UiStyle::kPadding;
constexpr float kTakeWidth = 320;
constexpr float kAmountSize = 44;

}  // namespace

void NewColonistsUI::Awake() {
    engine::GameObject& panel =
        ModalPanel::Create(gameObject(), "Arrival Panel",
                           LanguagesManager::Localize("$Game_Panel_Arrival_Title"), kWidth, kHeight);
    situationLabel =
        UiKit::AddLabel(UiKit::Place(panel, "Situation", UiStyle::kPadding, 90, kInner, 120).gameObject(), "",
                        UiStyle::kBodySize);
    amountLabel = UiKit::AddLabel(
        UiKit::Place(panel, "Amount", UiStyle::kPadding, 214, kInner, 56).gameObject(), "", kAmountSize,
        UiStyle::kAccent, engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    // The slider, with the colonists' icon before it.
    engine::ui::RectTransform& icon = UiKit::Place(panel, "Colonists Icon", 88, 286, 48, 48);
    UiKit::AddImage(icon.gameObject(), SpriteAtlasMapping::GetIcon(Game::Resource::Workers)).raycastTarget =
        false;
    // The width leaves the same 88 on the right as the icon has on the left: 800 - 152 - 88 = 560,
    // so the slider ends at 712.
    amountSlider = UiKit::Slider(panel, "Amount Slider", 152, 286, kWidth - 152 - 88);
    // Fractions stay possible, so the nearest whole number decides (a half goes to the even one).
    amountSlider->SetWholeNumbers(false);
    (void)amountSlider->onValueChanged.Add([this](float) { SliderChanged(); });
    toDisableOnZero = {amountSlider->gameObject(), amountLabel->gameObject(), icon.gameObject()};
    engine::ui::RectTransform& row =
        UiKit::Place(panel, "Buttons", (kWidth - kTakeWidth) / 2,
                     kHeight - UiStyle::kPadding - UiStyle::kTouchSize, kTakeWidth, UiStyle::kTouchSize);
    engine::ui::Button& take = UiKit::Button(row.gameObject(), "Take Colonists", "", kTakeWidth);
    takeButtonText = UiKit::ButtonLabel(take);
    (void)take.onClick.Add([this] { TakePressed(); });
    gameObject().SetActive(false);
}

// The smaller number limits the choice and is preselected: 5 places for 8 arrivals give a slider
// from 0 to 5, set to 5. With no room, or a negative count, the amount controls are hidden, the
// range is 0 to 0 and the button reads as a plain OK.
void NewColonistsUI::UpdateControls(int livingSpaceAvailable, int arrivingColonists) {
    const int n = std::min(livingSpaceAvailable, arrivingColonists);
    if (situationLabel) {
        UiKit::SetText(*situationLabel,
                       n <= 0 ? LanguagesManager::Localize("$Game_Panel_Arrival_Zero_Description", 0)
                              : LanguagesManager::Localize("$Game_Panel_Arrival_Description", n));
    }
    if (takeButtonText)
        UiKit::SetText(*takeButtonText,
                       LanguagesManager::Localize(n <= 0 ? "$General_OK" : "$Game_Panel_Arrival_Invite"));
    for (const auto& object : toDisableOnZero) {
        if (object) object->SetActive(n > 0);
    }
    if (amountSlider) {
        amountSlider->interactable = true;
        amountSlider->SetRange(0, static_cast<float>(std::max(n, 0)));
        amountSlider->SetValueWithoutNotify(static_cast<float>(std::max(n, 0)));
    }
    SliderChanged();
}

// Has to follow UpdateControls, which would unlock the slider and replace the text again. The
// amount is taken as given, without a check against the living space.
void NewColonistsUI::SetSingleTimeRestrain(int fixedAmount) {
    if (amountSlider) {
        amountSlider->SetRange(0, static_cast<float>(fixedAmount));
        amountSlider->SetValueWithoutNotify(static_cast<float>(fixedAmount));
    }
    SliderChanged();
    if (amountSlider) amountSlider->interactable = false;
    if (situationLabel)
        UiKit::SetText(*situationLabel,
                       LanguagesManager::Localize("$Game_Panel_Arrival_Tutorial_Description", fixedAmount));
}

void NewColonistsUI::SliderChanged() {
    const float value = amountSlider ? amountSlider->Value() : 0.0f;
    const int nearest = static_cast<int>(std::nearbyint(value));  // halves to even
    if (nearest == _takeAmount) return;
    _takeAmount = nearest;
    if (amountLabel) UiKit::SetText(*amountLabel, std::to_string(_takeAmount));
}

// Raised for zero too, so the OK of an arrival without room still reaches the listeners, with 0.
void NewColonistsUI::TakePressed() { takeColonists.Raise(std::max(_takeAmount, 0)); }

void NewColonistsUI::Show() { gameObject().SetActive(true); }

void NewColonistsUI::Hide() { gameObject().SetActive(false); }
