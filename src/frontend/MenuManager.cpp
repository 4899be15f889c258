/*
 * Opens the menu on the saved records: Awake() loads them and starts the version and save-check
 * routines, then Start() builds the button pool, lists the mission sets and picks what the first
 * frame shows. ChangeToCategory() returns the shown buttons to the pool and takes out new ones for
 * the missions of the chosen set. The pool, its inactive holder object and _missions belong
 * together, so the buttons go back before the pool is dropped. MissionGoalsComplete() tells a
 * saved mission that can be continued from a finished one.
 */
#include "frontend/MenuManager.h"

#include <exception>

#include "audio/AudioManager.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/text/RichText.h"
#include "frontend/FrontendText.h"
#include "frontend/LevelButton.h"
#include "frontend/MissionCategoryUI.h"
#include "mobile/MobileServices.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "model/conditions/AndCondition.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "text/LanguagesManager.h"

using engine::Log;

SessionRecords& MenuManager::Records() const { return records ? *records : SessionRecords::Shared(); }

void MenuManager::Awake() {
    LoadRecords();
    if (engine::GameObject* offer = linkToCloud.Get()) offer->SetActive(false);
    _languageChanged = LanguagesManager::LanguageChanged.Subscribe([this] { OnLanguageChanged(); });
    // The languages may have been ready before the subscription, and then no event would announce
    // them. No category is listed yet, so this call can only fill in the alias.
    if (LanguagesManager::Initialized()) OnLanguageChanged();
    StartRoutine([this] { return WaitAndSetGameVersion(); });
    _saveCheck = StartRoutine([this] { return WaitAndCheckForSaveEquality(); });
}

void MenuManager::LoadRecords() {
    SessionRecords& shared = Records();
    // A record that cannot be read must not keep the menu from opening: the player goes on without it.
    auto guarded = [](const char* what, const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& error) {
            // Each record is guarded on its own, so one failure does not stop the loads after it.
            // Only exceptions derived from std::exception end here; others still leave Awake().
            Log::Error(std::string("[MenuManager] The ") + what + " cannot be loaded: " + error.what());
        }
    };
    for (SessionState* state : {static_cast<SessionState*>(&shared.survivorState),
                                static_cast<SessionState*>(&shared.sandboxState), &shared.campaignState}) {
        guarded("game in progress", [state] {
            // A mode without a saved file is not an error: its state is simply left as it is.
            if (SessionStateStore::FileExists(*state)) SessionStateStore::Load(*state);
        });
    }
    guarded("player record", [&shared] { shared.player.Load(); });
    guarded("sandbox settings", [&shared] { shared.sandbox.Load(); });
    guarded("survivor settings", [&shared] { shared.survivor.Load(); });
}

void MenuManager::OnLanguageChanged() {
    for (const engine::Ref<MissionCategoryUI>& category : _missionCategory) {
        if (category && category->text && category->missionSet()) {
            FrontendText::Set(*category->text, LanguagesManager::Localize(category->missionSet()->placeName));
        }
    }
    const std::string alias = MobileServices::PlayerAlias();
    if (!alias.empty() && loggedInAliasText) ShowAlias(alias);
}

// Dereferences loggedInAliasText without a test, so callers check it first. The alias is escaped
// so that markup typed in it is not read as rich text. With the default aliasTextSize of 26, the
// two sizes passed are 26 and 18.
void MenuManager::ShowAlias(const std::string& alias) {
    // The alias is the player's own text, of any length: shown as typed, made to fit its line.
    FrontendText::SetFitted(
        *loggedInAliasText,
        LanguagesManager::Localize("$Menu_Mobile_LoggedIn", engine::ui::RichText::Escape(alias)),
        aliasTextSize, aliasTextSize - 8);
}

// The categories are listed before FirstFrameChoice(), which may open the missions panel:
// SwitchToCategoryFromSaveGameFile() can only select a tab that is already in _missionCategory.
void MenuManager::Start() {
    Clear();
    MakePool();
    ListCategories();
    FirstFrameChoice();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioManager::AudioEvent::MUSIC_Menu);
}

void MenuManager::OnDestroy() {
    _languageChanged.Reset();
    // The order matters: Clear() needs the pool to take the buttons back, and onRelease needs the
    // holder to put them under, so the pool goes second and the holder last.
    Clear();
    _missionsPool.reset();
    if (engine::GameObject* holder = _poolRoot.Get()) engine::Destroy(*holder);
}

void MenuManager::MakePool() {
    if (_missionsPool) return;
    engine::GameObject& holder = gameObject().GetScene().CreateObject("Mission buttons", &gameObject());
    holder.AddComponent<engine::ui::RectTransform>();
    // Released buttons are hidden by this inactive parent; onRelease moves them here but does not
    // deactivate them one by one.
    holder.SetActive(false);
    _poolRoot = holder;
    engine::ui::ObjectPool<LevelButton>::Actions actions;
    actions.create = [this]() -> LevelButton* {
        engine::GameObject* parent = _poolRoot.Get();
        // Without the holder no button is made. ChangeToCategory() skips the mission when it gets
        // null.
        if (!parent) return nullptr;
        engine::GameObject& object = engine::Instantiate(levelButtonTemplate, parent);
        LevelButton* button = object.GetComponent<LevelButton>();
        if (!button) button = &object.AddComponent<LevelButton>();
        button->manager = this;
        return button;
    };
    actions.onGet = [this](LevelButton& button) {
        engine::GameObject& object = button.gameObject();
        if (engine::ui::RectTransform* root = levelsRoot.Get()) object.SetParent(&root->gameObject());
        object.transform().scale = glm::vec3(1.0f);
        object.SetActive(true);
    };
    actions.onRelease = [this](LevelButton& button) {
        if (engine::GameObject* parent = _poolRoot.Get()) button.gameObject().SetParent(parent);
        // Locked and unmarked, so that a reused button carries nothing over from its last mission.
        // The mission pointer itself stays until the next SetMission().
        button.SetAvailableState(false);
        button.SetCompleteState(false);
        button.SetContinueState(false);
    };
    actions.onDestroy = [this](LevelButton& button) {
        // While the menu itself is being destroyed the buttons are not destroyed singly; the
        // released ones go with the holder in OnDestroy().
        if (!IsDestroying()) engine::Destroy(button.gameObject());
    };
    _missionsPool = std::make_unique<engine::ui::ObjectPool<LevelButton>>(std::move(actions), POOL_CAPACITY,
                                                                          POOL_MAX_SIZE, false);
}

// Gives back the shown buttons and forgets them. A button destroyed elsewhere reads as null and is
// skipped, and without a pool the list is only emptied.
void MenuManager::Clear() {
    for (const engine::Ref<LevelButton>& button : _missions) {
        if (LevelButton* shown = button.Get(); shown && _missionsPool) _missionsPool->Release(shown);
    }
    _missions.clear();
}

void MenuManager::ListCategories() {
    const EntitiesDatabase* db = Records().entitiesDatabase;
    engine::ui::RectTransform* root = categoriesRoot.Get();
    if (!db || !root) return;
    const PlayerState& player = Records().player;
    engine::ui::ToggleGroup* group = root->gameObject().GetComponent<engine::ui::ToggleGroup>();
    for (const std::shared_ptr<MissionSet>& set : db->availableMissionSets) {
        engine::GameObject& object = engine::Instantiate(categoryTemplate, &root->gameObject());
        MissionCategoryUI* category = object.GetComponent<MissionCategoryUI>();
        if (!category) category = &object.AddComponent<MissionCategoryUI>();
        category->manager = this;
        // The category keeps a plain pointer into the database's sets, so the database has to
        // outlive the menu's tabs.
        category->SetMissionSet(set.get());
        if (category->text) FrontendText::Set(*category->text, LanguagesManager::Localize(set->placeName));
        object.SetActive(true);
        // A required mission counts as finished when the player record holds a completion under
        // its uid. A set that is not open is still listed, but its toggle cannot be used, its text
        // is faded and its lock shows.
        const bool open = set->AllRequiredMissionFinished(
            [&player](const std::string& uid) { return player.GetMissionComplete(uid) != nullptr; });
        if (engine::ui::Toggle* toggle = category->toggle.Get()) {
            toggle->interactable = open;
            if (group) toggle->SetGroup(group);
        }
        if (!open && category->text) category->text->color.a = 0.05f;
        if (engine::GameObject* lock = category->lockMarker.Get()) lock->SetActive(!open);
        _missionCategory.push_back(category);
    }
}

// Takes the first case that applies: the request to open the missions panel, then the cloud-link
// offer for a player without an alias, then the alias itself. A visit that opens the panel
// therefore shows neither of the other two.
void MenuManager::FirstFrameChoice() {
    SessionState& campaign = Records().campaignState;
    const std::string alias = MobileServices::PlayerAlias();
    if (campaign.initiateNextMission) {
        // The request is used once: cleared before the click is raised, so that it does not open
        // the panel again.
        campaign.initiateNextMission = false;
        Log::Info("Initiated mission panel open");
        // Raising the button's own event runs whatever a tap on it would run.
        if (engine::ui::Button* button = missionsButton.Get()) button->onClick.Raise();
    } else if (MobileServices::CloudServicesAvailable() && alias.empty()) {
        Log::Info(std::string("Not Authenticated! MobileServices.GameServicesAuthenticated [") +
                  (MobileServices::GameServicesAuthenticated() ? "True" : "False") + "]");
        if (engine::GameObject* offer = linkToCloud.Get()) offer->SetActive(true);
    } else if (!alias.empty()) {
        if (engine::ui::Label* label = loggedInAliasText.Get()) {
            ShowAlias(alias);
            label->gameObject().SetActive(true);
        }
        MobileServices::LoadLeaderboards();
    }
}

void MenuManager::ChangeToCategory(const MissionSet& missionSet, bool force) {
    // Sets are compared by address, and the pointer is kept after the call, so the set must
    // outlive its use here. With force the same set is built again, which refreshes the states of
    // its buttons.
    if (&missionSet == _currentMissionSet && !force) return;
    _currentMissionSet = &missionSet;
    Log::Info("Change to mission category: " + missionSet.placeName);
    Clear();
    const PlayerState& player = Records().player;
    const SessionState& campaign = Records().campaignState;
    bool previousCompleted = false;
    for (std::size_t i = 0; i < missionSet.missions.size(); ++i) {
        const Mission* mission = missionSet.missions[i];
        // A skipped entry still uses up its number and leaves previousCompleted alone: with a null
        // second entry the buttons read 01 and 03, and the first mission decides whether 03 is
        // open.
        if (!mission || !_missionsPool) continue;
        LevelButton* button = _missionsPool->Get();
        if (!button) continue;
        button->SetMission(mission);
        if (button->text) button->text->SetText(mission->missionName);
        // Index 8 gives "09" and index 9 gives "10".
        if (button->numberText) button->numberText->SetText((i < 9 ? "0" : "") + std::to_string(i + 1));
        button->gameObject().SetName("Mission " + mission->uid);
        const bool completed = player.GetMissionComplete(mission->uid) != nullptr;
        // The first mission is open, and so is each one after a completed mission. With only the
        // first of four completed, the first two can be played and the last two are locked. A
        // completed mission stays open whatever comes before it.
        const bool available = completed || i == 0 || previousCompleted;
        const bool resume =
            campaign.mission && campaign.mission->uid == mission->uid && !MissionGoalsComplete(*mission);
        button->SetAvailableState(available);
        button->SetCompleteState(completed);
        button->SetContinueState(resume);
        _missions.push_back(button);
        previousCompleted = completed;
    }
    if (engine::GameObject* holder = missionsButtonHolder.Get()) holder->SetActive(true);
}

void MenuManager::MissionsOpenedByUser() {
    StartRoutine([this] { return SwitchToCategoryFromSaveGameFile(); });
}

engine::Task<> MenuManager::SwitchToCategoryFromSaveGameFile() {
    co_await engine::NextFrame();
    co_await engine::MainThread();
    const SessionState& campaign = Records().campaignState;
    if (!campaign.mission) co_return;
    for (const engine::Ref<MissionCategoryUI>& category : _missionCategory) {
        const MissionSet* set = category ? category->missionSet() : nullptr;
        if (!set) continue;
        for (const Mission* mission : set->missions) {
            // A saved mission whose goals are all met is passed over, so a finished game selects
            // no tab.
            if (!mission || mission->uid != campaign.mission->uid || MissionGoalsComplete(*mission)) continue;
            // Its set is already on show, so the toggles are left alone.
            if (set == _currentMissionSet) co_return;
            if (category->toggle) category->toggle->SetIsOn(true);
            break;
        }
    }
}

// Looks only at the objectives in the mode's saved game, not at which mission that game belongs
// to. Callers in this class that ask about the campaign compare the uids first.
bool MenuManager::MissionGoalsComplete(const Mission& mission) const {
    if (!mission.goals) return true;
    const SessionState* state = nullptr;
    switch (mission.missionType) {
        case Mission::MissionType::Campaign:
            state = &Records().campaignState;
            break;
        case Mission::MissionType::Sandbox:
            state = &Records().sandboxState;
            break;
        case Mission::MissionType::Survivor:
            // No saved game is consulted for this type: a mission with any condition counts as
            // unfinished.
            return mission.goals->conditions.empty();
    }
    if (!state) return true;
    for (const std::shared_ptr<Condition>& condition : mission.goals->conditions) {
        // A null condition can never be met, so it keeps the mission unfinished. An empty list
        // falls through to true.
        if (!condition || state->completedObjectives.count(condition->uid) == 0) return false;
    }
    return true;
}

std::string MenuManager::PresetName(int preset) {
    if (preset == 30) return LanguagesManager::Localize("$Menu_Sandbox_Preset_Big");
    if (preset == 20) return LanguagesManager::Localize("$Menu_Sandbox_Preset_Medium");
    // Every value except 30 and 20 ends here, 25 included.
    return LanguagesManager::Localize("$Menu_Sandbox_Preset_Small");
}
