/*
 * Builds the whole panel in Awake and runs the trade dialogue over it. ReadDeals turns the
 * catalogue and today's taken list into slots and a count of deals left, at Setup and on each
 * RefreshBarters. A pressed slot sets _selected and fills the shared confirmation step; Yes passes
 * the offer to confirmBarter, and only a true answer marks the slot and lowers the count. With no
 * deals left the panel hides and Show does not open it. Awake must come before Setup, as ReadDeals
 * fills only slots that exist.
 */
#include "ui/BarterPanelUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "text/LanguagesManager.h"
#include "text/TextCase.h"
#include "ui/BarterButtonUI.h"
#include "ui/ModalPanel.h"
#include "ui/PriceCheck.h"
#include "ui/ResourceAmountUI.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr int kSlots = 4;
constexpr int kRowsPerSide = 2;
constexpr float kWidth = 1240;
constexpr float kInner = kWidth - 2 * UiStyle::kPadding;
constexpr float kSlotsTop = 180;
constexpr float kSlotHeight = 96;
constexpr float kCloseTop = kSlotsTop + kSlots * kSlotHeight + (kSlots - 1) * UiStyle::kSpacing + 32;
constexpr float kHeight = kCloseTop + UiStyle::kTouchSize + UiStyle::kPadding;
constexpr float kButtonWidth = 304;
constexpr float kConfirmWidth = 760;
constexpr float kConfirmHeight = 420;
constexpr float kRowWidth = 160;

// An unset reference is skipped. Inside the class this has to be called as ::Show, because the
// member Show() hides the name.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The rows of one side of the confirmation step, each a resource of the catalogue with its amount.
void FillRows(const EntitiesDatabase& catalogue, std::vector<engine::Ref<ResourceAmountUI>>& rows,
              const std::vector<Game::Amount>& amounts, bool give) {
    // Row j shows entry j, so two entries of one resource get a row each, unlike in the slot.
    // Hiding a row without a resource also removes what an earlier offer left there.
    for (std::size_t j = 0; j < rows.size(); ++j) {
        ResourceAmountUI* row = rows[j].Get();
        if (!row) continue;
        const Resource* resource =
            j < amounts.size() ? catalogue.ResourceFromType(amounts[j].resource) : nullptr;
        row->gameObject().SetActive(resource != nullptr);
        if (!resource) continue;
        const int amount = amounts[j].amount;
        // A price of 5 reads "-5" and a gain of 5 "+5"; a gain of 0 stays "0".
        row->Set(resource->resourceIcon,
                 give ? "-" + std::to_string(amount) : (amount > 0 ? "+" : "") + std::to_string(amount));
    }
}

}  // namespace

void BarterPanelUI::Awake() {
    engine::GameObject& panel =
        ModalPanel::Create(gameObject(), "Barter Panel",
                           LanguagesManager::Localize("$Game_Panel_Barter_Title"), kWidth, kHeight);
    UiKit::AddLabel(UiKit::Place(panel, "Subtitle", UiStyle::kPadding, 84, kInner, 40).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Barter_Subtitle"), UiStyle::kBodySize,
                    UiStyle::kMuted);
    dealsLeftText =
        UiKit::AddLabel(UiKit::Place(panel, "Deals Left", UiStyle::kPadding, 128, kInner, 36).gameObject(),
                        "", UiStyle::kCaptionSize, UiStyle::kAccent);
    ui::RectTransform& slots =
        UiKit::Place(panel, "Slots", UiStyle::kPadding, kSlotsTop, kInner, kCloseTop - 32 - kSlotsTop);
    slots.gameObject().AddComponent<ui::VerticalLayout>().spacing = UiStyle::kSpacing;
    for (int i = 0; i < kSlots; ++i) {
        // The handler takes i by value because it runs after the loop; i is also the slot's place
        // in availableBarterUIs, so the two must stay in step.
        BarterButtonUI& slot =
            BarterButtonUI::Create(slots.gameObject(), "Barter " + std::to_string(i), kInner);
        (void)slot.button->onClick.Add([this, i] { OnBarterButtonPressed(i); });
        slot.gameObject().SetActive(false);
        availableBarterUIs.emplace_back(slot);
    }
    ui::Button& closeButton =
        UiKit::Button(UiKit::Place(panel, "Close Row", (kWidth - kButtonWidth) / 2, kCloseTop, kButtonWidth,
                                   UiStyle::kTouchSize)
                          .gameObject(),
                      "Barter Close", LanguagesManager::Localize("$General_Close"), kButtonWidth);
    (void)closeButton.onClick.Add([this] { Hide(); });
    close = closeButton.gameObject();
    BuildConfirmation();

    // The way back into the panel during the barter day, beside the end-turn button.
    if (engine::GameObject* parent = gameObject().Parent()) {
        // A child of the parent, so deactivating the panel leaves it visible. Without a parent
        // there is no open button, and the code that uses it skips the unset reference.
        ui::Button& open =
            UiKit::Button(UiKit::Place(*parent, "Barter Open Row", 1376, 976, 248, 80).gameObject(),
                          "Barter Open", LanguagesManager::Localize("$Game_Panel_Barter_Open"), 248, 80);
        (void)open.onClick.Add([this] { Show(); });
        open.gameObject().SetTag(kOpenButtonTag);
        open.gameObject().AddComponent<ui::CanvasGroup>();
        barterOpenButton = open.gameObject();
        open.gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

// One step serves all slots: its texts and rows are empty here, and OnBarterButtonPressed fills
// them for the offer pressed.
void BarterPanelUI::BuildConfirmation() {
    engine::GameObject& step = UiKit::Fill(gameObject(), "Barter Confirmation").gameObject();
    engine::GameObject& panel =
        ModalPanel::Create(step, "Confirmation Panel", "", kConfirmWidth, kConfirmHeight);
    const float inner = kConfirmWidth - 2 * UiStyle::kPadding;
    barterConfirmationText =
        UiKit::AddLabel(UiKit::Place(panel, "Text", UiStyle::kPadding, 36, inner, 72).gameObject(), "",
                        UiStyle::kBodySize, UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    // Each side's caption ends at the middle of the step and its rows start there.
    const float middle = kConfirmWidth / 2;
    auto side = [&](const char* name, const char* key, float y,
                    std::vector<engine::Ref<ResourceAmountUI>>& rows, ui::Color color) {
        UiKit::AddLabel(UiKit::Place(panel, std::string(name) + " Caption", UiStyle::kPadding, y,
                                     middle - 24 - UiStyle::kPadding, 56)
                            .gameObject(),
                        LanguagesManager::Localize(key), UiStyle::kCaptionSize, UiStyle::kMuted,
                        ui::TextAlign::Right, ui::TextVAlign::Middle);
        for (int j = 0; j < kRowsPerSide; ++j) {
            // With middle at 380 the rows start at 380 and 556, the second ending at 716 of the
            // 760; a third would not fit.
            ui::RectTransform& at = UiKit::Place(panel, std::string(name) + " " + std::to_string(j),
                                                 middle + j * (kRowWidth + 16), y + 4, kRowWidth, 48);
            rows.emplace_back(ResourceAmountUI::Create(at.gameObject(), "Row", 48, kRowWidth, color));
        }
    };
    side("You Give", "$Game_Panel_Barter_YouGive", 132, youGiveResourceAmountUis, UiStyle::kBad);
    side("You Get", "$Game_Panel_Barter_YouGet", 204, theyGiveResourceAmountUis, UiStyle::kGood);
    const float buttonsTop = kConfirmHeight - UiStyle::kPadding - UiStyle::kTouchSize;
    const float half = (inner - UiStyle::kSpacing * 2) / 2;
    auto button = [&](const char* name, const char* key, float x) -> ui::Button& {
        return UiKit::Button(
            UiKit::Place(panel, std::string(name) + " Row", x, buttonsTop, half, UiStyle::kTouchSize)
                .gameObject(),
            name, LanguagesManager::Localize(key), half);
    };
    ui::Button& yes =
        button("Barter Yes", "$Game_Panel_Barter_Accept", UiStyle::kPadding + half + UiStyle::kSpacing * 2);
    (void)yes.onClick.Add([this] { OnBarterConfirmationPressed(); });
    ui::Button& no = button("Barter No", "$General_Cancel", UiStyle::kPadding);
    (void)no.onClick.Add([this] { OnBarterNotConfirmedPressed(); });
    // Centred because it stands alone: OnBarterButtonPressed shows either the Yes and No pair or
    // this one.
    ui::Button& cancel = button("Barter Cancel", "$General_Back", (kConfirmWidth - half) / 2);
    (void)cancel.onClick.Add([this] { OnBarterNotConfirmedPressed(); });
    confirmYes = yes.gameObject();
    confirmNo = no.gameObject();
    confirmCancel = cancel.gameObject();
    barterConfirmationPanel = step;
    step.SetActive(false);
}

// Keeps pointers only, so all three objects must outlive the panel's use of them.
void BarterPanelUI::Setup(const EntitiesDatabase& catalogue, const Game& game, SessionState& session) {
    _catalogue = &catalogue;
    _game = &game;
    _session = &session;
    ReadDeals();
}

void BarterPanelUI::Start() {
    if (_barterDealsAvailable <= 0) Hide();
}

void BarterPanelUI::ReadDeals() {
    if (!_catalogue || !_game) return;
    // Counted afresh from the day's allowance, so a repeated call takes nothing off twice. With 2
    // deals and one slot's uid in the taken list, 1 is left.
    _barterDealsAvailable = _catalogue->singleDayBarterDeals;
    const std::vector<std::string>& taken = _game->TurnBartersTaken();
    for (std::size_t i = 0; i < availableBarterUIs.size(); ++i) {
        BarterButtonUI* slot = availableBarterUIs[i].Get();
        if (!slot) continue;
        // A slot with no barter is cleared as well as hidden, since Hide shows again those that
        // still have one.
        if (i >= _catalogue->availableBarters.size() || !_catalogue->availableBarters[i]) {
            slot->Clear();
            slot->gameObject().SetActive(false);
            continue;
        }
        const Barter& barter = *_catalogue->availableBarters[i];
        const bool done = std::find(taken.begin(), taken.end(), barter.uid) != taken.end();
        if (done) --_barterDealsAvailable;
        slot->Setup(barter);
        // Set for open offers too, because Setup does not reset a slot that was marked as taken
        // before.
        slot->SetBarterDealState(done);
        slot->gameObject().SetActive(true);
    }
    UpdateDealsLeft();
}

void BarterPanelUI::UpdateDealsLeft() {
    if (!dealsLeftText) return;
    // The count falls below zero when more slots are taken than the day allows, for example 1 - 2
    // = -1, and the text then shows 0. Lower-casing comes last, on the formatted translation.
    UiKit::SetText(*dealsLeftText, TextCase::ToLower(LanguagesManager::Localize(
                                       "$Game_Panel_Barter_DealsLeft", std::max(0, _barterDealsAvailable))));
}

void BarterPanelUI::RefreshBarters() {
    ReadDeals();
    _selected = -1;
    ::Show(barterConfirmationPanel, false);
}

void BarterPanelUI::NewTurn() { ::Show(barterOpenButton, false); }

void BarterPanelUI::ClearBarterSaves() {
    // Only the session's list is emptied; the slots and the deals left keep their state until
    // RefreshBarters reads them again.
    if (_session && _session->turnBartersTaken) _session->turnBartersTaken->clear();
}

void BarterPanelUI::Show() {
    if (_barterDealsAvailable <= 0) {
        // Every deal of the day is made (a game reloaded after its trade): nothing to offer.
        ::Show(barterOpenButton, false);
        return;
    }
    ::Show(barterOpenButton, true);
    ::Show(barterConfirmationPanel, false);
    gameObject().SetActive(true);
    CoverOpenButton(true);
}

void BarterPanelUI::CoverOpenButton(bool covered) {
    // The open button stands beside the panel, after its shade: dimmed as if under it.
    if (!barterOpenButton) return;
    if (auto* group = barterOpenButton->GetComponent<ui::CanvasGroup>()) {
        group->alpha = covered ? 0.3f : 1.0f;
        group->interactable = !covered;
    }
}

void BarterPanelUI::Hide() {
    ::Show(barterConfirmationPanel, false);
    // Undoes SetSingleTimeRestrainToMinerals: each slot that has an offer comes back, while empty
    // ones stay hidden.
    for (const auto& slot : availableBarterUIs) {
        if (slot && slot->barter) slot->gameObject().SetActive(true);
    }
    ::Show(close, true);
    gameObject().SetActive(false);
    CoverOpenButton(false);
}

bool BarterPanelUI::IsShown() const { return gameObject().ActiveSelf(); }

void BarterPanelUI::SetSingleTimeRestrainToMinerals(bool disableCloseButton) {
    // Written as i + 1 < size so that an empty list cannot wrap below zero. Four slots lose 0 to
    // 2, and slot 3 stays as it was. ReadDeals shows hidden offers again, so this must follow
    // RefreshBarters.
    for (std::size_t i = 0; i + 1 < availableBarterUIs.size(); ++i) {
        if (availableBarterUIs[i]) availableBarterUIs[i]->gameObject().SetActive(false);
    }
    if (disableCloseButton) ::Show(close, false);
}

const Barter* BarterPanelUI::SelectedBarter() const {
    // The sign is tested before the cast, which would turn -1 into a huge index. A slot without an
    // offer gives null too.
    if (_selected < 0 || static_cast<std::size_t>(_selected) >= availableBarterUIs.size()) return nullptr;
    const BarterButtonUI* slot = availableBarterUIs[static_cast<std::size_t>(_selected)].Get();
    return slot ? slot->barter : nullptr;
}

void BarterPanelUI::OnBarterButtonPressed(int slot) {
    if (!_catalogue || !_game || slot < 0 || static_cast<std::size_t>(slot) >= availableBarterUIs.size())
        return;
    // Set before the lookup, because SelectedBarter reads it.
    _selected = slot;
    const Barter* barter = SelectedBarter();
    if (!barter) return;
    FillRows(*_catalogue, youGiveResourceAmountUis, barter->youGive, true);
    FillRows(*_catalogue, theyGiveResourceAmountUis, barter->theyGive, false);
    // The rule the trade itself applies: the whole price, every entry counted.
    const bool affordable = PriceCheck::Covers(*_game, barter->youGive);
    ::Show(confirmYes, affordable);
    ::Show(confirmNo, affordable);
    ::Show(confirmCancel, !affordable);
    if (barterConfirmationText)
        UiKit::SetText(*barterConfirmationText,
                       LanguagesManager::Localize(affordable ? "$Game_Panel_Barter_Description"
                                                             : "$Game_Panel_Barter_No_Description"));
    ::Show(barterConfirmationPanel, true);
}

void BarterPanelUI::OnBarterConfirmationPressed() {
    ::Show(barterConfirmationPanel, false);
    const Barter* barter = SelectedBarter();
    if (!barter) {
        engine::Log::Error("Can't retrive selected barter option!");
        return;
    }
    // An unset confirmBarter counts as a refusal, as calling an empty std::function would throw.
    // After a refusal the slot and the count are unchanged and the panel stays open.
    if (!confirmBarter || !confirmBarter(*barter)) {
        engine::Log::Error("Barter transaction not confirmed!");
        return;
    }
    // _selected is used again after the trade, so confirmBarter must not reset it, as
    // RefreshBarters does.
    if (BarterButtonUI* slot = availableBarterUIs[static_cast<std::size_t>(_selected)].Get())
        slot->SetBarterDealState(true);
    ::Show(close, true);
    // Lowered here without a new ReadDeals; the next one arrives at the same figure only if the
    // trade put the barter's uid in the taken list.
    --_barterDealsAvailable;
    UpdateDealsLeft();
    engine::Log::Info("Barter transaction confirmed!");
    // Going from 2 to 1 keeps the panel open for another offer; going from 1 to 0 closes it and
    // removes the open button too.
    if (_barterDealsAvailable <= 0) {
        ::Show(barterOpenButton, false);
        Hide();
    }
}

// Serves both No and Back: nothing was traded, so only the selection and the step are reset.
void BarterPanelUI::OnBarterNotConfirmedPressed() {
    _selected = -1;
    ::Show(barterConfirmationPanel, false);
}
