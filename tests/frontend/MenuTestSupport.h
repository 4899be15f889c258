#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/MenuManager.h"
#include "frontend/screens/MenuScreen.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "session/LevelSetup.h"
#include "session/MenuToGamePayload.h"
#include "session/Saver.h"
#include "session/SessionRecords.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"

namespace frontend_test {

// The menu scene "Start" as the app builds it (without the colony behind it), on the shipped catalogue
// and a set of records of its own, with the mobile services' local kits, opened from an empty first
// scene once the services have started. "Main" is an empty scene whose load the tests watch for.
class MenuTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        catalogue = CatalogueLoader::Shared();
        ASSERT_NE(catalogue, nullptr);
        records.Attach(catalogue.get());
        MenuToGamePayload::Shared().session = nullptr;
        RegisterScenes();
    }
    void RegisterScenes() {
        LanguagesManager::RegisterTemplate();
        MessageUI::RegisterTemplate();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::SceneManager::Register("Start",
                                       [this](engine::Scene& scene) { MenuScreen::Build(scene, records); });
        engine::SceneManager::Register("Main",
                                       [](engine::Scene& scene) { scene.CreateObject("Game Marker"); });
    }
    // Closes the app and its menu, as a new run of the app would find the device.
    void CloseApp() {
        Stop();
        RegisterScenes();
        MenuToGamePayload::Shared().session = nullptr;
    }
    void TearDown() override {
        MenuToGamePayload::Shared().session = nullptr;
        FrontendTest::TearDown();
    }

    // Starts the services and opens the menu (with its texts: the language table has loaded), as the
    // start-up scene does once the services have reported.
    MenuManager& OpenMenu() {
        Start(phone);
        EXPECT_TRUE(WaitFor([] { return LanguagesManager::Initialized(); }));
        Frames(3);
        engine::SceneManager::LoadScene("Start");
        Frames(2);
        return *Menu();
    }
    // Removes every saved record of the device and the cloud, while the services run.
    static void WipeSaves() {
        for (const char* name :
             {"state", "state_sandbox", "state_survivor", "player", "sandbox", "survivor"}) {
            Saver::Delete(name);
        }
    }
    static MenuManager* Menu() { return engine::SceneManager::FindFirst<MenuManager>(); }
    static bool InGame() { return engine::SceneManager::ActiveName() == "Main"; }
    const Mission& MissionOf(const std::string& uid) const {
        const Mission* mission = catalogue->MissionFromMissionUID(uid).second;
        if (!mission && uid == "sandbox") mission = catalogue->sandboxModeMission;
        if (!mission && uid == "survivor") mission = catalogue->survivorModeMission;
        EXPECT_NE(mission, nullptr) << uid;
        return *mission;
    }
    // A shown object of the menu by name, or null.
    static engine::GameObject* Shown(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::SceneManager::ForEachObject([&](engine::GameObject& object) {
            if (object.Name() == name && object.ActiveInHierarchy()) found = &object;
            return found == nullptr;
        });
        return found;
    }
    static void Press(const std::string& name) {
        engine::GameObject* object = Shown(name);
        ASSERT_NE(object, nullptr) << name;
        engine::ui::Button* button = object->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    // A campaign game of the mission in progress (its level read, day `turn`), as a saved game leaves it.
    void PlayingCampaign(const std::string& uid, int turn = 2) {
        const Mission& mission = MissionOf(uid);
        ASSERT_TRUE(LevelSetup::FromMission(records.campaignState, mission.level.text, mission.level.name));
        records.campaignState.mission = &mission;
        records.campaignState.turnNumber = turn;
    }

    std::shared_ptr<EntitiesDatabase> catalogue;
    SessionRecords records;
};

}  // namespace frontend_test
