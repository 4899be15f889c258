/*
 * Registers a builder for the start-up scene. It runs when the scene is built, creating the
 * background colour object first and the start-up screen after it.
 */
#include "app/BootScene.h"

#include "app/ClearColour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/screens/BootScreen.h"

void BootScene::Register() {
    engine::SceneManager::Register(kName, [](engine::Scene& scene) {
        engine::GameObject& background = scene.CreateObject("Background");
        background.AddComponent<ClearColour>(kRed, kGreen, kBlue);
        BootScreen::Build(scene);
    });
}
