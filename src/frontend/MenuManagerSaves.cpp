// The menu's tasks around the saved records: the version label, the save-conflict check and its
// resolution, and the cloud-link offer.
#include <optional>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "frontend/MenuManager.h"
#include "frontend/SaveConflictCheck.h"
#include "frontend/SaveConflictUI.h"
#include "frontend/VersionLabelUI.h"
#include "mobile/InGameCloudSyncProposition.h"
#include "mobile/MobileServices.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/Saver.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"

using engine::Log;

namespace {

constexpr const char* kReason = "override save conflict";

// Follows the saves of one resolution: whether any of them ended without its copies written.
class SaveWatch {
public:
    // The handler holds this object's address, so a watch must stay where it was made. _failed is
    // declared before _watch and is therefore set before the subscription can report anything.
    SaveWatch()
        : _watch(Saver::SaveFailed.Subscribe([this](const std::string& key) {
              _failed = true;
              // A key is logged only when it begins with the signed-out player's name; for any
              // other, a placeholder stands in, so no alias in it reaches the log.
              Log::Error("[MenuManager] A record could not be saved while the save conflict was resolved: " +
                         (key.rfind(Saver::LOCAL_PLAYER, 0) == 0 ? key : std::string("<player>")));
          })) {}
    bool Failed() const { return _failed; }

private:
    bool _failed = false;
    engine::Subscription _watch;
};

}  // namespace

engine::Task<> MenuManager::WaitAndSetGameVersion() { return VersionLabelUI::Fill(versionText); }

// Waits, compares the signed-in record with the device's signed-out copy, and opens the dialog
// only on a conflict. It changes no record itself; the dialog's two callbacks start
// ResolveSaveConflict().
engine::Task<> MenuManager::WaitAndCheckForSaveEquality() {
    co_await engine::Seconds(SAVE_CHECK_DELAY);
    co_await engine::MainThread();
    SessionRecords& shared = Records();
    const bool cloud = MobileServices::CloudServicesAvailable();
    const std::string alias = MobileServices::PlayerAlias();
    std::optional<SimplePlayer> localCopy;
    // The device's copy is read only for a signed-in player; otherwise Compare() gets an empty
    // one.
    if (cloud && !alias.empty()) localCopy = shared.player.LoadLocalPlayerFile();
    const SaveConflictCheck::Result result =
        SaveConflictCheck::Compare(cloud, alias, localCopy, shared.player.LastLoadedSave);
    switch (result.outcome) {
        case SaveConflictCheck::Outcome::SignedOut:
            Log::Info("Player is LocalPlayer. No backup check.");
            co_return;
        case SaveConflictCheck::Outcome::LocalCopyMissing:
            Log::Info("LocalPlayer copy of PlayerSession is missing!");
            co_return;
        case SaveConflictCheck::Outcome::NoTimestamp:
            Log::Info("One of the PlayerSessions has timestamp of 0. We guchi.");
            co_return;
        case SaveConflictCheck::Outcome::NoConflict:
        case SaveConflictCheck::Outcome::Conflict:
            break;
    }
    Log::Info(SaveConflictCheck::DescribeTimes(result));
    // NoConflict comes this far only so that both times are logged.
    if (result.outcome != SaveConflictCheck::Outcome::Conflict) co_return;
    Log::Info(
        "Attention please! The LocalPlayer save game copy is ahead of the cloud one! Proposing the player to "
        "choose between which one to use!");
    // A signed-out campaign copy that cannot be read leaves that side without a mission name.
    const Mission* localMission = nullptr;
    if (std::optional<SimpleState> copy = SessionStateStore::LoadLocalPlayerFile(shared.campaignState)) {
        if (shared.entitiesDatabase)
            localMission = shared.entitiesDatabase->MissionFromMissionUID(copy->mission).second;
    }
    // Without a dialog the conflict is logged and both sides stay as they are. The device's side
    // is passed first and the signed-in side second, and the callbacks follow in the same order.
    if (SaveConflictUI* dialog = saveConflictUI.Get()) {
        dialog->Setup(
            {Saver::LOCAL_PLAYER, localMission, result.localCopyTime},
            {alias, shared.campaignState.mission, result.currentTime}, [this] { OnLocalSaveFileChosen(); },
            [this] { OnCloudSaveFileChosen(); });
    }
}

void MenuManager::OnLocalSaveFileChosen() {
    Log::Info("Player wants to leave LOCAL copy");
    // Takes over the handle of the check, so IsCheckingSaves() covers the resolution as well.
    _saveCheck = StartRoutine([this] { return ResolveSaveConflict(true); });
}

void MenuManager::OnCloudSaveFileChosen() {
    Log::Info("Player wants to leave CLOUD copy");
    _saveCheck = StartRoutine([this] { return ResolveSaveConflict(false); });
}

// With true, the device's signed-out copies replace the records in memory; with false, the records
// are written over those copies. Both ways then save all six records and reload the menu. An early
// co_return skips the saves and the reload, so the menu stays open as it was.
engine::Task<> MenuManager::ResolveSaveConflict(bool overrideUsingLocalSave) {
    co_await engine::MainThread();
    SessionRecords& shared = Records();
    // The copies read below are matched to these arrays by index, so the order must stay the same
    // throughout.
    SessionState* states[] = {&shared.campaignState, &shared.sandboxState, &shared.survivorState};
    ModeState* modes[] = {&shared.sandbox, &shared.survivor};

    if (overrideUsingLocalSave) {
        // Every signed-out copy is read and checked before any record changes: one that cannot be used
        // leaves all six as they are, instead of some taken from the device and some not.
        std::optional<SimpleState> stateCopies[3];
        for (int i = 0; i < 3; ++i) {
            stateCopies[i] = SessionStateStore::LoadLocalPlayerFile(*states[i]);
            // A missing copy does not stop the resolution; it is passed on as null when the
            // records are replaced.
            if (!stateCopies[i]) continue;
            if (std::optional<std::string> why = SessionStateStore::Validate(*stateCopies[i])) {
                Log::Error("[MenuManager] The device's copy of " + states[i]->PathName() +
                           " cannot be used (" + *why + "); the save conflict is left as it is");
                co_return;
            }
        }
        std::optional<SimpleModeSettings> modeCopies[2];
        for (int i = 0; i < 2; ++i) {
            modeCopies[i] = modes[i]->LoadLocalPlayerFile();
            if (!modeCopies[i]) continue;
            if (std::optional<std::string> why = ModeState::Validate(*modeCopies[i])) {
                Log::Error("[MenuManager] The device's copy of " + modes[i]->SaveName() +
                           " cannot be used (" + *why + "); the save conflict is left as it is");
                co_return;
            }
        }
        const std::optional<SimplePlayer> playerCopy = shared.player.LoadLocalPlayerFile();
        // No co_await lies between these replacements, so no other routine on the main thread can
        // run while some records are new and others old.
        for (int i = 0; i < 3; ++i) {
            SessionStateStore::LoadFromSpecificSave(*states[i], stateCopies[i] ? &*stateCopies[i] : nullptr);
        }
        for (int i = 0; i < 2; ++i) modes[i]->LoadFromSpecificSave(modeCopies[i] ? &*modeCopies[i] : nullptr);
        shared.player.LoadFromSpecificSave(playerCopy ? &*playerCopy : nullptr);
    } else {
        // The player record goes last: until it is written the two copies still disagree, so a resolution
        // cut short is offered again at the next start.
        for (SessionState* state : states) {
            // A mode the signed-in player has no game of has nothing to write.
            if (!SessionStateStore::GatherSaveData(*state)) continue;
            // Copies written before a failure stay written. The player copy has not been reached
            // by then, which keeps the conflict open.
            if (Saver::Result written = SessionStateStore::SaveAsLocalPlayer(*state, kReason); !written) {
                Log::Error("[MenuManager] The save conflict cannot be resolved: " + written.error);
                co_return;
            }
        }
        for (ModeState* mode : modes) {
            if (Saver::Result written = mode->SaveAsLocalPlayer(kReason); !written) {
                Log::Error("[MenuManager] The save conflict cannot be resolved: " + written.error);
                co_return;
            }
        }
        if (Saver::Result written = shared.player.SaveAsLocalPlayer(kReason); !written) {
            Log::Error("[MenuManager] The save conflict cannot be resolved: " + written.error);
            co_return;
        }
    }

    // Made before the first save so that it hears every failure from here on. The waits below do
    // not return a result that could be tested, so the event is the only sign of one.
    SaveWatch watch;
    for (SessionState* state : states) {
        engine::Task<> save = SessionStateStore::Save(*state, kReason);
        // Save() can return a task that is not valid, and only a valid one is awaited.
        if (save.Valid()) co_await save;
        // An awaited save may resume on another thread, so each one is followed by a return to the
        // main thread before the next record is touched.
        co_await engine::MainThread();
    }
    for (ModeState* mode : modes) {
        co_await mode->Save(kReason);
        co_await engine::MainThread();
    }
    co_await shared.player.Save(kReason);
    co_await engine::MainThread();
    if (watch.Failed())
        Log::Error("[MenuManager] The save conflict is resolved in memory only; it is asked again");
    // Reloads after a failed save too. The new scene's Awake() reads the records again and starts
    // a fresh save check.
    engine::SceneManager::LoadScene(MENU_SCENE);
}

// The first callback hides the offer in this menu. The second reloads the scene, so
// FirstFrameChoice() runs again and can show the alias in place of the offer.
void MenuManager::TryCloudSync() {
    InGameCloudSyncProposition::TryCloudSync(
        *this,
        [this] {
            if (engine::GameObject* offer = linkToCloud.Get()) offer->SetActive(false);
        },
        [] { engine::SceneManager::LoadScene(MENU_SCENE); },
        InGameCloudSyncProposition::LoadingBarData{loadingParent, loadingOverlayTemplate});
}
