/*
 * Builds the start-up scene in code, from the canvas down. All visible pieces hang under a
 * safe-area object, most of them placed by their offset from its middle. The moving parts are left
 * to components: one turns the spinner, one fills in the version, and the preloader sits on an
 * object of its own outside the canvas.
 */
#include "frontend/screens/BootScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "frontend/LoadingSpinnerUI.h"
#include "frontend/Preloader.h"
#include "frontend/VersionLabelUI.h"
#include "frontend/screens/FrontendKit.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

void BootScreen::Build(engine::Scene& scene) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    ui::RectTransform& safe = UiKit::Fill(canvasObject, "Safe Area");
    safe.gameObject().AddComponent<ui::SafeArea>();
    engine::GameObject& root = safe.gameObject();

    ui::Label& title = FrontendKit::Text(root, "Title", 0, 0, 1200, 170, 128, UiStyle::kText,
                                         ui::TextAlign::Center, ui::TextVAlign::Middle);
    title.SetText("Colony");
    FrontendKit::Bold(title);
    // Replaces the 0, 0 given to Text() above, which only created the label. Offsets count
    // downwards, so -120 puts the title 120 above the middle.
    FrontendKit::Centre(*ui::RectTransform::Of(title.gameObject()), 0, -120);
    // A thin accent line under the name.
    ui::RectTransform& rule = UiKit::Child(root, "Rule", 220, 6);
    FrontendKit::Centre(rule, 0, -30);
    UiKit::AddImage(rule.gameObject(), "", UiStyle::kAccent).raycastTarget = false;

    ui::RectTransform& spinner = UiKit::Child(root, "Spinner", 88, 88);
    FrontendKit::Centre(spinner, 0, 90);
    UiKit::AddImage(spinner.gameObject(), "turn").preserveAspect = true;
    spinner.gameObject().AddComponent<LoadingSpinnerUI>().autoStart = true;
    ui::Label& loading =
        FrontendKit::KeyedText(root, "Loading", "$Preload_Loading", 0, 0, 1000, 48, UiStyle::kBodySize,
                               UiStyle::kMuted, ui::TextAlign::Center, ui::TextVAlign::Middle);
    FrontendKit::Centre(*ui::RectTransform::Of(loading.gameObject()), 0, 176);

    ui::RectTransform& version = UiKit::Place(root, "Version", 0, 0, 500, 32);
    // Anchors and pivot share the bottom-right corner, so the offset below moves the box 40 left
    // and 28 up from there.
    version.anchorMin = version.anchorMax = version.pivot = {1, 0};
    version.anchoredPosition = {-40, 28};
    ui::Label& versionText = UiKit::AddLabel(version.gameObject(), "", UiStyle::kSmallSize, UiStyle::kMuted,
                                             ui::TextAlign::Right, ui::TextVAlign::Middle);
    // The label has to be set before the component's Start() runs, since Start() copies the
    // reference.
    version.gameObject().AddComponent<VersionLabelUI>().label = versionText;

    scene.CreateObject("Preloader").AddComponent<Preloader>();
}
