#include "ui/NewColonistsUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

void NewColonistsUI::Awake() {
    UiKit::Shade(gameObject());
    engine::GameObject& panel =
        UiKit::Panel(gameObject(), "Arrival Panel", LanguagesManager::Localize("$Game_Panel_Arrival_Title"),
                     660, 300, 600, 420);
    situationLabel = UiKit::AddLabel(UiKit::Place(panel, "Situation", 32, 90, 536, 110).gameObject(), "");
    amountLabel = UiKit::AddLabel(UiKit::Place(panel, "Amount", 32, 200, 536, 48).gameObject(), "",
                                  UiStyle::kTitleSize, UiStyle::kText, engine::ui::TextAlign::Center);
    amountSlider = UiKit::Slider(panel, "Amount Slider", 52, 256, 496);
    amountSlider->SetWholeNumbers(false);
    (void)amountSlider->onValueChanged.Add([this](float) { SliderChanged(); });
    toDisableOnZero.emplace_back(amountSlider->gameObject());
    engine::ui::RectTransform& buttons = UiKit::Place(panel, "Buttons", 180, 326, 240, UiStyle::kTouchSize);
    engine::ui::Button& take = UiKit::Button(buttons.gameObject(), "Take Colonists", "", 240);
    takeButtonText = UiKit::ButtonLabel(take);
    (void)take.onClick.Add([this] { TakePressed(); });
    gameObject().SetActive(false);
}

void NewColonistsUI::UpdateControls(int livingSpaceAvailable, int arrivingColonists) {
    const int n = std::min(livingSpaceAvailable, arrivingColonists);
    if (situationLabel) {
        situationLabel->SetText(n <= 0 ? LanguagesManager::Localize("$Game_Panel_Arrival_Zero_Description", 0)
                                       : LanguagesManager::Localize("$Game_Panel_Arrival_Description", n));
    }
    if (takeButtonText)
        takeButtonText->SetText(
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

void NewColonistsUI::SetSingleTimeRestrain(int fixedAmount) {
    if (amountSlider) {
        amountSlider->SetRange(0, static_cast<float>(fixedAmount));
        amountSlider->SetValueWithoutNotify(static_cast<float>(fixedAmount));
    }
    SliderChanged();
    if (amountSlider) amountSlider->interactable = false;
    if (situationLabel)
        situationLabel->SetText(
            LanguagesManager::Localize("$Game_Panel_Arrival_Tutorial_Description", fixedAmount));
}

void NewColonistsUI::SliderChanged() {
    const float value = amountSlider ? amountSlider->Value() : 0.0f;
    const int nearest = static_cast<int>(std::nearbyint(value));  // halves to even
    if (nearest == _takeAmount) return;
    _takeAmount = nearest;
    if (amountLabel) amountLabel->SetText(std::to_string(_takeAmount));
}

void NewColonistsUI::TakePressed() { takeColonists.Raise(std::max(_takeAmount, 0)); }

void NewColonistsUI::Show() { gameObject().SetActive(true); }

void NewColonistsUI::Hide() { gameObject().SetActive(false); }
