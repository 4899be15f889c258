/*
 * Opens one named panel over a running game by means of a table that maps each name to a function
 * preparing and showing it. Arm stores the name and subscribes to scene loads; when the game scene
 * loads, the handler adds a PanelReview component to a new object there. That component counts
 * frames in Update, then Open finds the GameManager and runs the table entry for the stored name.
 * The name is shared through Armed, and it is read again at the load and at the opening, so the
 * latest one armed wins.
 */
#include "app/gallery/PanelReview.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/text/TextSettings.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "model/Game.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/BarterPanelUI.h"
#include "ui/ErrorMessageUI.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/MapUI.h"
#include "ui/MessageCanvasUI.h"
#include "ui/MessageUI.h"
#include "ui/MissionOverUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/TerraformBarterPanelUI.h"

namespace {

using R = Game::Resource;
using Opener = std::function<void(GameManager&)>;

// Holds the one name shared by Arm, the load handler and Open. It starts empty, which the handler
// takes as nothing to open.
std::string& Armed() {
    static std::string name;
    return name;
}

// Fills an end panel with sample results and then starts its animation. The labels are optional,
// so a panel without one skips it; map size and turns are written for the sandbox only. The sample
// scores beat the previous best in both cases: 86 against 64 in the sandbox, 57 against 41
// otherwise.
void ShowResults(MissionOverUI& panel, bool sandbox) {
    if (sandbox && panel.mapSize) panel.mapSize->SetText("12x12");
    if (sandbox && panel.turnsCount) panel.turnsCount->SetText("40");
    if (panel.colonists) panel.colonists->SetText(sandbox ? "86" : "57");
    if (panel.personalBest)
        panel.personalBest->SetText(LanguagesManager::Localize("$Game_Sandbox_PersonalBest"));
    if (panel.previousBest)
        panel.previousBest->SetText(
            LanguagesManager::Localize("$Game_Sandbox_PreviousBestScore", sandbox ? 64 : 41));
    if (panel.linkToCloud) panel.linkToCloud->SetActive(true);
    panel.StartOverAnimation();
}

// Each panel in the state that shows the most of it.
const std::map<std::string, Opener>& Openers() {
    // Keys are the names accepted by Arm. The entries use the manager's game and panels without
    // checking them, so they must run only after Open has found a manager that is ready. Several
    // change the live game or its database before showing a panel, and nothing here puts the old
    // values back.
    static const std::map<std::string, Opener> openers{
        {"dialog",
         [](GameManager&) {
             MessageUI::Show(
                 LanguagesManager::Localize("$Game_Sandbox_LeaderboardInfo"), MessageUI::Style::Info,
                 engine::ui::TextAlign::Justified, true,
                 {MessageUI::ButtonDefinition::CreateCancel({}), MessageUI::ButtonDefinition::CreateOk({})});
         }},
        {"attention",
         [](GameManager&) {
             MessageUI::ShowAttention(LanguagesManager::Localize("$Preload_Error_NoCloudConnection"),
                                      engine::ui::TextAlign::Center, {}, true);
         }},
        {"hint",
         [](GameManager& manager) {
             const Game& game = *manager.GetGame();
             // Integer division picks a middle tile: a map of 12 rows gives row 6, counted from 0.
             const int row = game.GetMap().GetRows() / 2, col = game.GetMap().GetCols() / 2;
             if (MessageCanvasUI* hint = MessageCanvasUI::Instance())
                 hint->ShowMessage(LanguagesManager::Localize("$Game_MessagePanel_NotEnoughFreeWorkers"),
                                   MapUI::OffsetForTile(row, col));
             if (auto* banner = engine::SceneManager::FindFirst<ErrorMessageUI>())
                 banner->Activate(&manager,
                                  LanguagesManager::Localize("$Game_MessagePanel_ConstructionBlocks"));
         }},
        {"barter",
         [](GameManager& manager) {
             // Two deals a day with one already taken shows a used offer beside those still open.
             // The state is written before RefreshBarters, so the refresh works from it. Index 2
             // needs at least three available barters.
             manager.entitiesDatabase->singleDayBarterDeals = 2;
             manager.GetGame()->turnBartersTaken = {manager.entitiesDatabase->availableBarters[2]->uid};
             manager.barterPanelUI->RefreshBarters();
             manager.barterPanelUI->Show();
         }},
        {"barter-confirm",
         [](GameManager& manager) {
             manager.barterPanelUI->RefreshBarters();
             manager.barterPanelUI->Show();
             manager.barterPanelUI->OnBarterButtonPressed(0);
         }},
        {"barter-short",
         [](GameManager& manager) {
             // The water is cut to 5 before the refresh and the button press, so both meet a
             // colony short of it.
             manager.GetGame()->GetSystem(R::Water).current = 5;
             manager.barterPanelUI->RefreshBarters();
             manager.barterPanelUI->Show();
             manager.barterPanelUI->OnBarterButtonPressed(1);
         }},
        {"lab",
         [](GameManager& manager) {
             Game& game = *manager.GetGame();
             game.GetSystem(R::Food).current = 5;
             const Coord lab = game.TerraformingLabCoord;
             // A lab deal is recorded by the lab's row and column together with the barter's uid,
             // so the key must be built from the same coordinate the game holds for its lab.
             game.turnTerraformBartersTaken = {Game::TerraformBarterKey(
                 lab.row, lab.col, manager.entitiesDatabase->availableTerraformBarters[1]->uid)};
             manager.terraformBarterPanelUI->Show();
         }},
        {"lab-short",
         [](GameManager& manager) {
             manager.GetGame()->GetSystem(R::Food).current = 5;
             manager.terraformBarterPanelUI->Show();
             manager.terraformBarterPanelUI->OnBarterButtonPressed(2);
         }},
        {"arrivals",
         [](GameManager& manager) {
             manager.panelNewColonists->UpdateControls(3, 5);
             manager.panelNewColonists->Show();
         }},
        {"arrivals-none",
         [](GameManager& manager) {
             manager.panelNewColonists->UpdateControls(0, 4);
             manager.panelNewColonists->Show();
         }},
        {"leaving",
         [](GameManager& manager) {
             manager.leavingColonistsUI->ShowMissing({R::Food, 6});
         }},
        {"leaving-houses", [](GameManager& manager) { manager.leavingColonistsUI->ShowMissingHouses(3); }},
        {"campaign-complete",
         [](GameManager& manager) { manager.campaignMissionCompleteUI->StartOverAnimation(); }},
        {"complete", [](GameManager& manager) { manager.missionCompleteUI->StartOverAnimation(); }},
        {"failed", [](GameManager& manager) { manager.missionFailedUI->StartOverAnimation(); }},
        {"sandbox", [](GameManager& manager) { ShowResults(*manager.sandboxFinishedUI, true); }},
        {"survivor", [](GameManager& manager) { ShowResults(*manager.survivorFinishedUI, false); }},
    };
    return openers;
}

}  // namespace

const std::vector<std::string>& PanelReview::Names() {
    // Collected once from the map's keys, so the names come out sorted, with "arrivals" before
    // "arrivals-none", and cannot drift from what Open can find.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, open] : Openers()) all.push_back(name);
        return all;
    }();
    return names;
}

bool PanelReview::IsKnown(const std::string& name) { return Openers().count(name) != 0; }

void PanelReview::Arm(const std::string& name) {
    Armed() = name;
    // The static is initialised on the first call only, so arming again changes the name without
    // adding a second handler, which would open the panel twice. The handler captures nothing and
    // looks the name up at each load.
    static engine::Subscription loaded =
        engine::SceneManager::SceneLoaded.Subscribe([](const std::string& scene) {
            if (scene == GameScene::kName && !Armed().empty())
                engine::SceneManager::Active().CreateObject("Panel Review").AddComponent<PanelReview>();
        });
}

void PanelReview::Update() {
    // A few frames in, the turn has reached its first choice and every panel is set up.
    if (_opened || ++_frames < 4) return;
    // Set before the attempt, so an opening that fails is logged once and not tried again on each
    // frame.
    _opened = true;
    Open();
}

void PanelReview::Open() {
    GameManager* manager = engine::SceneManager::FindFirst<GameManager>();
    if (!manager || !manager->Ready()) {
        engine::Log::Error("[Review] No game to show the panel \"" + Armed() + "\" in");
        return;
    }
    const auto found = Openers().find(Armed());
    // A name that is not in the table opens nothing and logs nothing; IsKnown lets a caller check
    // it beforehand.
    if (found == Openers().end()) return;
    engine::Log::Info("[Review] Showing the panel \"" + Armed() + "\"");
    found->second(*manager);
}
