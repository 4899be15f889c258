/*
 * Registers a builder that assembles the menu scene from back to front: a plain background colour,
 * the gallery's colony view, then the menu working on the shared session records.
 */
#include "app/StartScene.h"

#include "app/BootScene.h"
#include "app/ClearColour.h"
#include "app/gallery/GalleryScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/screens/MenuScreen.h"
#include "session/SessionRecords.h"

void StartScene::Register() { engine::SceneManager::Register(kName, Build); }

void StartScene::Build(engine::Scene& scene) {
    scene.CreateObject("Background")
        .AddComponent<ClearColour>(BootScene::kRed, BootScene::kGreen, BootScene::kBlue);
    // This also creates the scene's camera, sun and post effects, so none are added here.
    GalleryScene::BuildColonyView(scene, kBackdropTileset);
    MenuScreen::Build(scene, SessionRecords::Shared());
}
