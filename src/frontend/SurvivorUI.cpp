/*
 * Prepares the survivor panel from the saved game and the stored preset. SetUpMode() settles the
 * preset, decides between the continue and new-game buttons through ShowButtons(), builds the day
 * and colonist line for a usable save, and writes the preset back to the preferences.
 * ContinueGame() passes the press on to the menu manager when that reference still resolves.
 */
#include "frontend/SurvivorUI.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Label.h"
#include "frontend/FrontendText.h"
#include "frontend/MenuManager.h"
#include "model/Game.h"
#include "model/SessionState.h"
#include "model/SpriteAtlasMapping.h"
#include "session/ModeState.h"
#include "text/LanguagesManager.h"

void SurvivorUI::ContinueGame() {
    if (MenuManager* menu = menuManager.Get()) menu->ContinueSurvivor();
}

void SurvivorUI::SetUpMode() {
    const int stored = engine::Preferences::GetInt(SURVIVOR_PRESET, ModePresets::UNKNOWN);
    // The one preset there is: a stored value that names none (an older or damaged preference) falls back
    // to it, so the leaderboard never looks up a board for a preset without one.
    _selectedMapPreset = ModePresets::SURVIVOR_DEFAULT;
    if (stored != ModePresets::UNKNOWN && stored != ModePresets::SURVIVOR_DEFAULT) {
        engine::Log::Warning("[SurvivorUI] The stored preset " + std::to_string(stored) +
                             " is unknown; the default is used");
    }
    std::string info;
    // HasSavedGame() has to vouch for state, which is read below without a check of its own. A
    // save without settings, or with an unknown preset, counts as nothing to continue.
    if (HasSavedGame() && settings && settings->mapPreset != ModePresets::UNKNOWN) {
        ShowButtons(true);
        // Stays 0 when the save holds no resources or has no Workers entry.
        std::int32_t colonists = 0;
        if (state->resourceState) {
            const auto found = state->resourceState->find(Game::Resource::Workers);
            if (found != state->resourceState->end()) colonists = found->second;
        }
        // Turns count from zero and days from one: turnNumber 4 is shown as day 5.
        info = LanguagesManager::Localize("$Menu_Sandbox_ContinueDay") + " " +
               std::to_string(state->turnNumber + 1) + "   " +
               SpriteAtlasMapping::Tag(SpriteAtlasMapping::GetIcon(Game::Resource::Workers)) + " " +
               std::to_string(colonists);
        if (state->turnNumber > 0 && settings->mapPreset == ModePresets::SURVIVOR_DEFAULT) {
            _selectedMapPreset = ModePresets::SURVIVOR_DEFAULT;
        }
    } else {
        ShowButtons(false);
    }
    // Without a usable save info is still empty here, which clears a line left from an earlier
    // set-up.
    if (engine::ui::Label* label = restoreInfo.Get()) FrontendText::Set(*label, info);
    engine::Preferences::SetInt(SURVIVOR_PRESET, _selectedMapPreset);
    engine::Preferences::Save();
}
