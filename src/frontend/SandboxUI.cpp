/*
 * Keeps one selected map preset and mirrors it in the cards, the leaderboard name, the buttons and
 * the stored preference. SetUpMode restores the selection, from the saved game when one has
 * started or else from the preference, and then fills the three cards. From then on a card's
 * toggle leads to TickMapPreset, which finds the active card, updates the selection and stores it
 * for the next SetUpMode. Toggle events that arrive before the first SetUpMode has finished are
 * ignored.
 */
#include "frontend/SandboxUI.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frontend/FrontendText.h"
#include "frontend/LeaderboardListAdapter.h"
#include "frontend/MenuManager.h"
#include "frontend/SandboxPresetUI.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "session/ModeState.h"
#include "text/LanguagesManager.h"

namespace {

// Gives 0 both when the state has no resource table and when the table has no Workers entry.
std::int32_t Colonists(const SessionState& state) {
    if (!state.resourceState) return 0;
    const auto found = state.resourceState->find(Game::Resource::Workers);
    return found == state.resourceState->end() ? 0 : found->second;
}

}  // namespace

std::string SandboxUI::PresetNameKey(std::int32_t preset) {
    if (preset == ModePresets::SANDBOX_BIG) return "$Menu_Sandbox_Preset_Big";
    if (preset == ModePresets::SANDBOX_MEDIUM) return "$Menu_Sandbox_Preset_Medium";
    return "$Menu_Sandbox_Preset_Small";
}

ModePresets::Preset SandboxUI::PresetFor(std::int32_t preset) const { return ModePresets::Sandbox(preset); }

// CardFor and PresetNameKey treat an unknown number as the small preset, so this is the check that
// tells a real small preset from a fallback.
bool SandboxUI::IsKnownPreset(std::int32_t preset) const {
    return preset == ModePresets::SANDBOX_SMALL || preset == ModePresets::SANDBOX_MEDIUM ||
           preset == ModePresets::SANDBOX_BIG;
}

SandboxPresetUI* SandboxUI::CardFor(std::int32_t preset) const {
    if (preset == ModePresets::SANDBOX_BIG) return bigPreset.Get();
    if (preset == ModePresets::SANDBOX_MEDIUM) return mediumPreset.Get();
    return smallPreset.Get();
}

// The null test on the card matters: without it a null card would equal an unset card reference
// and pass for that preset.
std::int32_t SandboxUI::PresetOfCard(const SandboxPresetUI* card) const {
    if (card && card == bigPreset.Get()) return ModePresets::SANDBOX_BIG;
    if (card && card == mediumPreset.Get()) return ModePresets::SANDBOX_MEDIUM;
    if (card && card == smallPreset.Get()) return ModePresets::SANDBOX_SMALL;
    return ModePresets::UNKNOWN;
}

void SandboxUI::Awake() {
    ModePanelUI::Awake();
    for (SandboxPresetUI* card : {smallPreset.Get(), mediumPreset.Get(), bigPreset.Get()}) {
        if (card && card->toggle) {
            // The action captures this panel, so its subscription is kept in _cardToggles and
            // dropped in OnDestroy. The action gets only on or off, not which card changed.
            _cardToggles.push_back(
                card->toggle->onValueChanged.Subscribe([this](bool isOn) { TickMapPreset(isOn); }));
        }
    }
}

void SandboxUI::OnDestroy() {
    _cardToggles.clear();
    ModePanelUI::OnDestroy();
}

void SandboxUI::ContinueGame() {
    if (MenuManager* menu = menuManager.Get()) menu->ContinueSandbox();
}

void SandboxUI::SetUpMode() {
    // The preference is only the starting point. With nothing stored the small preset is taken,
    // and any other unrecognised number is caught by the check further down.
    const int stored = engine::Preferences::GetInt(SANDBOX_PRESET, ModePresets::UNKNOWN);
    _selectedMapPreset = stored == ModePresets::UNKNOWN ? ModePresets::SANDBOX_SMALL : stored;
    if (HasSavedGame() && settings && settings->mapPreset != ModePresets::UNKNOWN) {
        ShowButtons(true);
        // A saved game takes over the selection only once its turnNumber is above 0 and its preset
        // is one of the three. At turn 0 the remembered choice stands.
        if (state->turnNumber > 0 && IsKnownPreset(settings->mapPreset))
            _selectedMapPreset = settings->mapPreset;
    } else {
        ShowButtons(false);
    }
    if (!IsKnownPreset(_selectedMapPreset)) _selectedMapPreset = ModePresets::SANDBOX_SMALL;

    if (SandboxPresetUI* card = CardFor(_selectedMapPreset); card && card->toggle) {
        card->toggle->SetIsOn(true);
        if (engine::ui::ToggleGroup* group = mapPresetToggleGroup.Get()) group->NotifyToggleOn(*card->toggle);
    }
    if (engine::ui::Label* name = leaderboardNameText.Get()) {
        FrontendText::Set(*name, LanguagesManager::Localize(PresetNameKey(_selectedMapPreset)));
    }
    // Written back even if the player picked nothing, so a fallback or the saved game's preset
    // replaces what was stored.
    engine::Preferences::SetInt(SANDBOX_PRESET, _selectedMapPreset);
    engine::Preferences::Save();
    _readyToWork = true;

    for (std::int32_t preset :
         {ModePresets::SANDBOX_SMALL, ModePresets::SANDBOX_MEDIUM, ModePresets::SANDBOX_BIG}) {
        if (SandboxPresetUI* card = CardFor(preset)) FillCard(*card, preset);
    }
}

void SandboxUI::FillCard(SandboxPresetUI& card, std::int32_t preset) const {
    const ModePresets::Preset table = ModePresets::Sandbox(preset);
    // The test for a saved game comes first because state is read right after it. At most one card
    // can be started, as the saved game has a single preset.
    const bool started = HasSavedGame() && state->turnNumber > 0 && settings && settings->mapPreset == preset;
    if (engine::ui::Label* label = card.mapSize.Get()) {
        FrontendText::Set(*label, LanguagesManager::Localize(PresetNameKey(preset)) + "\n" +
                                      std::to_string(table.width.min) + "x" +
                                      std::to_string(table.height.max));
    }
    if (engine::ui::Label* label = card.turnsCount.Get()) {
        std::string text = LanguagesManager::Localize("$Menu_Sandbox_TurnsCount") + "\n";
        // The shown day is one above turnNumber: with turnNumber 4 and a turnsCount of 50 the card
        // reads "5/50", while a card that is not started reads "50".
        if (started) text += std::to_string(state->turnNumber + 1) + "/";
        FrontendText::Set(*label, text + std::to_string(table.turnsCount));
    }
    if (engine::GameObject* colonists = card.colonists.Get()) colonists->SetActive(started);
    if (started) {
        if (engine::ui::Label* count = card.colonistsCount.Get())
            count->SetText(std::to_string(Colonists(*state)));
    }
    for (engine::ui::Label* label : {card.mapSize.Get(), card.turnsCount.Get()}) {
        if (!label) continue;
        label->SetSmallCaps(started);
        label->SetFontSize(started ? startedCardTextSize : cardTextSize);
    }
}

void SandboxUI::TickMapPreset(bool isOn) {
    // Changing cards can report both the old toggle going off and the new one going on; only the
    // second is acted on.
    if (!isOn || !_readyToWork) return;
    std::int32_t preset = _selectedMapPreset;
    // The group is asked which toggle is active, and that toggle is matched to a card. If there is
    // no group, no active toggle or no match, the preset stays as it was and the method ends below
    // without storing anything.
    if (engine::ui::ToggleGroup* group = mapPresetToggleGroup.Get()) {
        if (engine::ui::Toggle* active = group->GetFirstActiveToggle()) {
            for (SandboxPresetUI* card : {smallPreset.Get(), mediumPreset.Get(), bigPreset.Get()}) {
                if (card && card->toggle.Get() == active) preset = PresetOfCard(card);
            }
        }
    }
    if (preset == _selectedMapPreset) return;
    _selectedMapPreset = preset;
    engine::Log::Info("Map Preset set to [" + LanguagesManager::Localize(PresetNameKey(preset)) + "]");
    if (LeaderboardListAdapter* list = leaderboardListAdapter.Get()) {
        list->SetTargetLeaderboardId(ModePresets::Sandbox(preset).leaderboardId, true);
    }
    if (engine::ui::Label* name = leaderboardNameText.Get()) {
        FrontendText::Set(*name, LanguagesManager::Localize(PresetNameKey(preset)));
    }
    // The saved game counts only for its own preset, so picking another card passes false and
    // returning to the first passes true again.
    ShowButtons(HasSavedGame() && settings && settings->mapPreset == preset);
    engine::Preferences::SetInt(SANDBOX_PRESET, preset);
    engine::Preferences::Save();
}
