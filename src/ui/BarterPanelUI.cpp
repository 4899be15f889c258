#include "ui/BarterPanelUI.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

namespace {

std::string Amounts(const std::vector<Game::Amount>& amounts, const char* sign) {
    std::string text;
    for (const Game::Amount& amount : amounts) {
        if (!text.empty()) text += "  ";
        text += sign + std::to_string(amount.amount) +
                " <sprite name=" + SpriteAtlasMapping::GetIcon(amount.resource) + ">";
    }
    return text;
}

}  // namespace

void BarterPanelUI::Awake() {
    UiKit::Shade(gameObject());
    engine::GameObject& panel =
        UiKit::Panel(gameObject(), "Barter Panel", LanguagesManager::Localize("$Game_Panel_Barter_Title"),
                     560, 180, 800, 700);
    _panel = panel;
    _dealsLeftText = UiKit::AddLabel(UiKit::Place(panel, "Deals Left", 32, 80, 736, 40).gameObject(), "",
                                     UiStyle::kCaptionSize, UiStyle::kMuted);
    engine::ui::RectTransform& slots = UiKit::Place(panel, "Slots", 32, 130, 736, 400);
    auto& column = slots.gameObject().AddComponent<engine::ui::VerticalLayout>();
    column.spacing = UiStyle::kSpacing;
    _slotsRoot = slots.gameObject();
    engine::ui::Button& close =
        UiKit::Button(UiKit::Place(panel, "Close Row", 248, 604, 304, UiStyle::kTouchSize).gameObject(),
                      "Barter Close", LanguagesManager::Localize("$General_Close"), 304);
    (void)close.onClick.Add([this] { Hide(); });

    engine::GameObject& confirmation =
        UiKit::Panel(gameObject(), "Barter Confirmation", "", 660, 380, 600, 300);
    _confirmation = confirmation;
    _confirmationText =
        UiKit::AddLabel(UiKit::Place(confirmation, "Text", 32, 40, 536, 120).gameObject(), "");
    engine::ui::Button& yes =
        UiKit::Button(UiKit::Place(confirmation, "Yes Row", 32, 196, 260, UiStyle::kTouchSize).gameObject(),
                      "Barter Yes", LanguagesManager::Localize("$Game_Panel_Barter_Accept"), 260);
    (void)yes.onClick.Add([this] { OnBarterConfirmationPressed(); });
    _confirmYes = yes.gameObject();
    engine::ui::Button& no =
        UiKit::Button(UiKit::Place(confirmation, "No Row", 308, 196, 260, UiStyle::kTouchSize).gameObject(),
                      "Barter No", LanguagesManager::Localize("$General_Cancel"), 260);
    (void)no.onClick.Add([this] { OnBarterNotConfirmedPressed(); });
    confirmation.SetActive(false);
    gameObject().SetActive(false);
}

void BarterPanelUI::Setup(const EntitiesDatabase& catalogue, const Game& game, SessionState& session) {
    _catalogue = &catalogue;
    _game = &game;
    _session = &session;
    for (const auto& slot : _slots) {
        if (slot) engine::Destroy(slot->gameObject());
    }
    _slots.clear();
    _taken.clear();
    if (!_slotsRoot) return;
    _barterDealsAvailable = catalogue.singleDayBarterDeals;
    for (std::size_t i = 0; i < catalogue.availableBarters.size() && i < 4; ++i) {
        const Barter& barter = *catalogue.availableBarters[i];
        engine::ui::Button& slot =
            UiKit::Button(*_slotsRoot, "Barter " + std::to_string(i),
                          Amounts(barter.youGive, "-") + "   >   " + Amounts(barter.theyGive, "+"), 736);
        const int index = static_cast<int>(i);
        (void)slot.onClick.Add([this, index] { OnBarterButtonPressed(index); });
        _slots.emplace_back(slot);
        const auto& taken = game.TurnBartersTaken();
        const bool done = std::find(taken.begin(), taken.end(), barter.uid) != taken.end();
        _taken.push_back(done);
        if (done) --_barterDealsAvailable;
        slot.interactable = !done;
    }
    UpdateDealsLeft();
}

void BarterPanelUI::UpdateDealsLeft() {
    if (!_dealsLeftText) return;
    std::string text = LanguagesManager::Localize("$Game_Panel_Barter_DealsLeft", _barterDealsAvailable);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    _dealsLeftText->SetText(text);
}

void BarterPanelUI::RefreshBarters() {
    _barterDealsAvailable = _catalogue ? _catalogue->singleDayBarterDeals : 1;
    UpdateDealsLeft();
    _selected = -1;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _taken[i] = false;
        if (_slots[i]) _slots[i]->interactable = true;
    }
}

void BarterPanelUI::NewTurn() {}

void BarterPanelUI::ClearBarterSaves() {
    if (_session && _session->turnBartersTaken) _session->turnBartersTaken->clear();
}

void BarterPanelUI::Show() { gameObject().SetActive(true); }

void BarterPanelUI::Hide() {
    if (_confirmation) _confirmation->SetActive(false);
    gameObject().SetActive(false);
}

bool BarterPanelUI::IsShown() const { return gameObject().ActiveSelf(); }

bool BarterPanelUI::Affordable(const Barter& barter) const {
    if (!_game) return false;
    for (const Game::Amount& amount : barter.youGive) {
        if (_game->GetResourceAmount(amount.resource) < amount.amount) return false;
    }
    return true;
}

void BarterPanelUI::OnBarterButtonPressed(int slot) {
    if (!_catalogue || slot < 0 || static_cast<std::size_t>(slot) >= _catalogue->availableBarters.size())
        return;
    _selected = slot;
    const bool affordable = Affordable(*_catalogue->availableBarters[static_cast<std::size_t>(slot)]);
    if (_confirmationText)
        _confirmationText->SetText(LanguagesManager::Localize(
            affordable ? "$Game_Panel_Barter_Description" : "$Game_Panel_Barter_No_Description"));
    if (_confirmYes) _confirmYes->SetActive(affordable);
    if (_confirmation) _confirmation->SetActive(true);
}

void BarterPanelUI::OnBarterConfirmationPressed() {
    if (_confirmation) _confirmation->SetActive(false);
    if (!_catalogue || _selected < 0 ||
        static_cast<std::size_t>(_selected) >= _catalogue->availableBarters.size()) {
        engine::Log::Error("Can't retrive selected barter option!");
        return;
    }
    if (!confirmBarter ||
        !confirmBarter(*_catalogue->availableBarters[static_cast<std::size_t>(_selected)])) {
        engine::Log::Error("Barter transaction not confirmed!");
        return;
    }
    const auto index = static_cast<std::size_t>(_selected);
    if (index < _slots.size()) {
        _taken[index] = true;
        if (_slots[index]) _slots[index]->interactable = false;
    }
    --_barterDealsAvailable;
    UpdateDealsLeft();
    engine::Log::Info("Barter transaction confirmed!");
    if (_barterDealsAvailable <= 0) Hide();
}

void BarterPanelUI::OnBarterNotConfirmedPressed() {
    _selected = -1;
    if (_confirmation) _confirmation->SetActive(false);
}
