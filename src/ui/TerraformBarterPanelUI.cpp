#include "ui/TerraformBarterPanelUI.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/TerraformingPanel.h"
#include "ui/UiKit.h"

void TerraformBarterPanelUI::Awake() {
    UiKit::Shade(gameObject());
    engine::GameObject& panel = UiKit::Panel(
        gameObject(), "Lab Panel", LanguagesManager::Localize("$Game_Panel_Lab_Title"), 460, 220, 1000, 600);
    UiKit::AddLabel(UiKit::Place(panel, "Description", 32, 80, 936, 40).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Lab_Description"), UiStyle::kCaptionSize,
                    UiStyle::kMuted);
    engine::ui::RectTransform& slots = UiKit::Place(panel, "Slots", 32, 140, 936, 300);
    auto& row = slots.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing;
    _slotsRoot = slots.gameObject();
    _notEnoughPanel = UiKit::Place(panel, "Not Enough", 32, 450, 936, 40).gameObject();
    UiKit::AddLabel(*_notEnoughPanel, LanguagesManager::Localize("$Game_Panel_Lab_NotEnough"),
                    UiStyle::kCaptionSize, UiStyle::kBad);
    engine::ui::Button& close =
        UiKit::Button(UiKit::Place(panel, "Close Row", 348, 504, 304, UiStyle::kTouchSize).gameObject(),
                      "Lab Close", LanguagesManager::Localize("$General_Close"), 304);
    (void)close.onClick.Add([this] { Hide(); });
    gameObject().SetActive(false);
}

void TerraformBarterPanelUI::Setup(const EntitiesDatabase& catalogue, Game& game, SessionState& session) {
    _catalogue = &catalogue;
    _game = &game;
    _session = &session;
}

void TerraformBarterPanelUI::Show() {
    if (_notEnoughPanel) _notEnoughPanel->SetActive(false);
    for (const auto& slot : _slots) {
        if (slot) engine::Destroy(slot->gameObject());
    }
    _slots.clear();
    if (_catalogue && _game && _slotsRoot) {
        const Coord lab = _game->TerraformingLabCoord;
        for (std::size_t i = 0; i < _catalogue->availableTerraformBarters.size(); ++i) {
            const TerraformBarter& barter = *_catalogue->availableTerraformBarters[i];
            TerraformingPanel& card =
                TerraformingPanel::Create(*_slotsRoot, "Lab Offer " + std::to_string(i), 220, 220);
            if (const Game::Shape* shape = barter.CurrentShape()) card.types = *shape;
            card.terraformingType = Game::TerraformingType::Feature;
            card.Reset();
            const auto& taken = _game->TurnTerraformBartersTaken();
            const bool bought =
                std::find(taken.begin(), taken.end(),
                          Game::TerraformBarterKey(lab.row, lab.col, barter.uid)) != taken.end();
            if (auto* button = card.gameObject().GetComponent<engine::ui::Button>())
                button->interactable = !bought;
            const int index = static_cast<int>(i);
            (void)card.pressed.Add([this, index] { OnBarterButtonPressed(index); });
            _slots.emplace_back(card);
        }
    }
    gameObject().SetActive(true);
}

void TerraformBarterPanelUI::Hide() { gameObject().SetActive(false); }

bool TerraformBarterPanelUI::IsShown() const { return gameObject().ActiveSelf(); }

void TerraformBarterPanelUI::OnBarterButtonPressed(int slot) {
    if (!_catalogue || !_game || slot < 0 ||
        static_cast<std::size_t>(slot) >= _catalogue->availableTerraformBarters.size())
        return;
    const TerraformBarter& barter = *_catalogue->availableTerraformBarters[static_cast<std::size_t>(slot)];
    bool affordable = true;
    for (const Game::Amount& price : barter.youGive)
        affordable = affordable && _game->GetResourceAmount(price.resource) >= price.amount;
    const Game::Shape* shape = barter.CurrentShape();
    if (!affordable || !shape) {
        if (_notEnoughPanel) _notEnoughPanel->SetActive(true);
        return;
    }
    if (selectFeatureTerraform) selectFeatureTerraform(*shape, barter, Game::TerraformingType::Feature);
    Hide();
}

void TerraformBarterPanelUI::ClearBarterSaves() {
    if (_session && _session->turnTerraformBartersTaken) _session->turnTerraformBartersTaken->clear();
}
