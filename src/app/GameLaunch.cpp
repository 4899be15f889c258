/*
 * Brings a game chosen on the command line to its start, and can write the game in progress as
 * JSON. Prepare() comes first: it loads the catalogue, checks the choice against it and fills the
 * shared SessionRecords. Start() then sets off a coroutine that reads those same records, builds
 * the new game's state and passes it to GameStart. DumpState() works apart from both.
 */
#include "app/GameLaunch.h"

#include <memory>

#include "app/BootScene.h"
#include "app/ClearColour.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/io/Files.h"
#include "engine/random/UnseededRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameManager.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "session/GameStart.h"
#include "session/MenuToGamePayload.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"
#include "text/LanguagesManager.h"

namespace {

// Prepare() and Launch() both choose through here, so they agree on the mission. The result may be
// null, which both callers test for.
const Mission* ChosenMission(const EntitiesDatabase& db, const GameLaunch::Choice& choice) {
    switch (choice.mode) {
        case GameLaunch::Choice::Mode::Sandbox:
            return db.sandboxModeMission;
        case GameLaunch::Choice::Mode::Survivor:
            return db.survivorModeMission;
        case GameLaunch::Choice::Mode::Mission:
            break;
    }
    return db.MissionFromMissionUID(choice.mission).second;
}

// The choice is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
engine::Task<> Launch(GameLaunch::Choice choice) {
    co_await engine::WaitUntil([] { return LanguagesManager::Initialized(); });
    SessionRecords& records = SessionRecords::Shared();
    const Mission* mission =
        records.entitiesDatabase ? ChosenMission(*records.entitiesDatabase, choice) : nullptr;
    // Ends quietly: Prepare() has already given the reason for a choice without a mission.
    if (!mission) co_return;
    GameStart::ModeChoice mode;
    mode.preset = choice.preset;
    // The choice carries no seed, so one is drawn here; the lower bound of 1 leaves out 0.
    mode.seed = engine::UnseededRandom::Range(1, 2147483647);
    mode.tileset = records.entitiesDatabase->GetMissionSetFromName("$MissionSet_Mars");
    SessionState* state = GameStart::PrepareNewGame(records, *mission, mode);
    if (!state) {
        GameManager::SetUpFailed().Raise("the level of " + mission->uid + " cannot be read");
        co_return;
    }
    co_await GameStart::WaitSaveAndStartGame(*state);
}

}  // namespace

void GameLaunch::Register() {
    engine::SceneManager::Register(kSceneName, [](engine::Scene& scene) {
        scene.CreateObject("Background")
            .AddComponent<ClearColour>(BootScene::kRed, BootScene::kGreen, BootScene::kBlue);
    });
}

// Sets the error text only when it returns false. The choice is checked before the shared records
// are touched, so a refused choice leaves them as they were.
bool GameLaunch::Prepare(const Choice& choice, std::string& error) {
    std::shared_ptr<EntitiesDatabase> db = CatalogueLoader::Shared();
    if (!db) {
        error = "the content catalogue cannot be read";
        return false;
    }
    if (!ChosenMission(*db, choice)) {
        std::string known;
        for (const auto& set : db->availableMissionSets) {
            // The comma goes before each uid but the first, giving "a, b". Only the message for an
            // unknown campaign mission uses the list.
            for (const Mission* mission : set->missions) known += (known.empty() ? "" : ", ") + mission->uid;
        }
        error = choice.mode == Choice::Mode::Mission
                    ? "unknown mission '" + choice.mission + "' (known: " + known + ")"
                    : "the catalogue has no mission for this mode";
        return false;
    }
    SessionRecords& records = SessionRecords::Shared();
    // Launch() finds its mission through the catalogue attached here; without it the launch ends
    // before a game is prepared.
    records.Attach(db.get());
    records.player.Load();
    records.sandbox.Load();
    records.survivor.Load();
    return true;
}

void GameLaunch::Start(const Choice& choice) {
    // Nobody waits for the result. The lambda holds its own copy, so the caller's choice may go
    // out of scope.
    engine::RunDetached([choice] { return Launch(choice); });
}

bool GameLaunch::DumpState(const std::filesystem::path& path) {
    std::optional<SimpleState> record;
    if (GameManager* manager = engine::SceneManager::FindFirst<GameManager>())
        record = manager->CurrentRecord();
    // Used when there is no game manager or it has no record, so a game still waiting in the
    // hand-over can be written too.
    if (!record && MenuToGamePayload::Shared().session)
        record = SessionStateStore::GatherSaveData(*MenuToGamePayload::Shared().session);
    if (!record) {
        engine::Log::Error("[App] There is no game in progress to write to " + path.string());
        return false;
    }
    const std::string json = SimpleStateJson::ToJson(*record);
    if (!engine::Files::WriteAtomic(path, json)) {
        engine::Log::Error("[App] The game in progress cannot be written to " + path.string());
        return false;
    }
    engine::Log::Info("[App] The game in progress was written to " + path.string());
    return true;
}
