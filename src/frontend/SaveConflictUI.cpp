/*
 * Shows two saves side by side and runs one of two callbacks after a second confirmation. Setup
 * stores both sides and their callbacks, fills the labels and only then opens the dialog. A choice
 * button just records the pending callback and opens the confirmation panel; Confirmed closes
 * everything and runs that callback, while the back button returns to the choice. The dialog
 * itself changes no save: that is left to the callbacks.
 */
#include "frontend/SaveConflictUI.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/text/RichText.h"
#include "frontend/FrontendText.h"
#include "frontend/SaveConflictCheck.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Mission.h"
#include "model/catalogue/MissionSet.h"
#include "session/Saver.h"
#include "text/LanguagesManager.h"

using engine::ui::RichText;

// Connects each button that is set and skips the others. The actions capture this dialog, so
// OnDestroy drops their subscriptions.
void SaveConflictUI::Awake() {
    auto wire = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        if (engine::ui::Button* own = button.Get())
            _buttons.push_back(own->onClick.Subscribe(std::move(action)));
    };
    wire(localButton, [this] { PlayerChoseLocalVersion(); });
    wire(cloudButton, [this] { PlayerChoseCloudVersion(); });
    wire(confirmButton, [this] { Confirmed(); });
    // Going back leaves the pending choice in place; the next choice overwrites it before the
    // panel opens again.
    wire(backButton, [this] {
        if (engine::GameObject* panel = ConfirmPanel.Get()) panel->SetActive(false);
    });
}

void SaveConflictUI::OnDestroy() { _buttons.clear(); }

bool SaveConflictUI::IsShown() const { return gameObject().ActiveSelf(); }

// Reads the panel's own active flag, which Setup and Confirmed both clear, so a reopened dialog
// starts at the choice.
bool SaveConflictUI::IsConfirming() const { return ConfirmPanel && ConfirmPanel->ActiveSelf(); }

void SaveConflictUI::Setup(SaveData localData, SaveData cloudData, std::function<void()> onLocalChosen,
                           std::function<void()> onCloudChosen) {
    _localData = std::move(localData);
    _cloudData = std::move(cloudData);
    _onLocalChosen = std::move(onLocalChosen);
    _onCloudChosen = std::move(onCloudChosen);
    // Until the player picks a side the cloud callback is pending. This also replaces a choice
    // left over from an earlier use of the dialog.
    _chosenSaveType = _onCloudChosen;
    try {
        // Aliases are the players' own text: shown as typed, never read as markup.
        const std::string cloudAlias = RichText::Escape(_cloudData.alias);
        if (CloudTitle)
            FrontendText::Set(*CloudTitle,
                              LanguagesManager::Localize("$Menu_SaveConflict_CloudTitle", cloudAlias));
        if (CloudDescription) {
            FrontendText::Set(
                *CloudDescription,
                LanguagesManager::Localize("$Menu_SaveConflict_CloudDesc", GetMissionName(_cloudData.mission),
                                           SaveConflictCheck::LocalDateTime(_cloudData.saveTime)));
        }
        if (CloudButtonText) {
            FrontendText::Set(*CloudButtonText,
                              LanguagesManager::Localize("$Menu_SaveConflict_CloudButton", cloudAlias));
        }
        // Both sides share one text key, so a change to that text's arguments affects both calls.
        // A save time of 0 gives an empty date.
        if (LocalDescription) {
            FrontendText::Set(
                *LocalDescription,
                LanguagesManager::Localize("$Menu_SaveConflict_CloudDesc", GetMissionName(_localData.mission),
                                           SaveConflictCheck::LocalDateTime(_localData.saveTime)));
        }
    } catch (const std::exception& error) {
        engine::Log::Exception(std::string("[SaveConflictUI] The dialog cannot be filled: ") + error.what());
        // A half-filled dialog could mislead the player about what gets replaced, so it is hidden
        // and neither callback runs.
        gameObject().SetActive(false);
        return;
    }
    engine::Log::Info("Will show Save Conflict Panel to confirm player progress transition");
    if (engine::GameObject* panel = ConfirmPanel.Get()) panel->SetActive(false);
    gameObject().SetActive(true);
}

// A mission found in the database is named by its set and its own name. Otherwise the mission type
// decides, which covers Sandbox and Survivor; a null mission or any other type gives an empty
// string.
std::string SaveConflictUI::GetMissionName(const Mission* mission) const {
    if (!mission) return {};
    if (entitiesDatabase) {
        const auto [set, found] = entitiesDatabase->MissionFromMissionUID(mission->uid);
        if (set && found) return LanguagesManager::Localize(set->placeName) + ": " + found->missionName;
    }
    if (mission->missionType == Mission::MissionType::Sandbox)
        return LanguagesManager::Localize("$Menu_Button_Sandbox");
    if (mission->missionType == Mission::MissionType::Survivor) {
        return LanguagesManager::Localize("$Menu_Button_Survivor");
    }
    return {};
}

// Expects plain names and escapes them here, so callers must not escape them first. The order
// matters: the kept side fills the first place in the text, the replaced side the second.
void SaveConflictUI::AskToConfirm(const std::string& kept, const std::string& replaced) {
    if (AreYouSure) {
        FrontendText::Set(*AreYouSure,
                          LanguagesManager::Localize("$Menu_SaveConflict_ConfirmDesc", RichText::Escape(kept),
                                                     RichText::Escape(replaced)));
    }
    if (engine::GameObject* panel = ConfirmPanel.Get()) panel->SetActive(true);
}

std::string SaveConflictUI::ShownOwner(const SaveData& side) {
    // The signed-out owner's name is the store's own word: the player reads "This device".
    if (side.alias == Saver::LOCAL_PLAYER) return LanguagesManager::Localize("$Menu_SaveConflict_LocalTitle");
    return side.alias;
}

// Replaces nothing yet: the callback only becomes pending, and the names are passed with the local
// side as the one kept.
void SaveConflictUI::PlayerChoseLocalVersion() {
    _chosenSaveType = _onLocalChosen;
    AskToConfirm(ShownOwner(_localData), ShownOwner(_cloudData));
}

void SaveConflictUI::PlayerChoseCloudVersion() {
    _chosenSaveType = _onCloudChosen;
    AskToConfirm(ShownOwner(_cloudData), ShownOwner(_localData));
}

void SaveConflictUI::Confirmed() {
    // Works on a copy, so the function stays alive while it runs even if it leads to this dialog
    // being destroyed or set up again.
    std::function<void()> chosen = _chosenSaveType;
    if (engine::GameObject* panel = ConfirmPanel.Get()) panel->SetActive(false);
    gameObject().SetActive(false);
    // Run last: the choice reloads the menu.
    if (chosen) chosen();
}
