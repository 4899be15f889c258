/*
 * Builds the whole game scene in code and connects its parts. Build first creates the camera,
 * light, effects, scrolling and map, then the canvas with its views, and last the two controllers.
 * Only when the objects exist are they handed to each other through public fields. Taps go from
 * the scroll manager to the map, and the map asks the scroll manager to move the view. The build
 * controller and the game manager refer to each other and share several of the panels, so a new
 * view has to be both created and wired here.
 */
#include "game/GameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/text/IconAtlas.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "game/PostProcessManager.h"
#include "game/ScrollManager.h"
#include "text/LanguagesManager.h"
#include "ui/BarterPanelUI.h"
#include "ui/BuildControlsUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChecklistUI.h"
#include "ui/ErrorMessageUI.h"
#include "ui/HudUI.h"
#include "ui/InfoPanelUI.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/MapUI.h"
#include "ui/MessageCanvasUI.h"
#include "ui/MissionOverUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/ObjectivesUI.h"
#include "ui/ResourceEffectManagerUI.h"
#include "ui/ScorePanelUI.h"
#include "ui/TerraformBarterPanelUI.h"
#include "ui/UiKit.h"

namespace {

// A view filling the safe area; the view lays out its own panel inside.
template <class View>
View& AddView(engine::GameObject& parent, const char* name) {
    return UiKit::Fill(parent, name).gameObject().AddComponent<View>();
}

// A view on a framed panel with a title.
template <class View>
View& AddPanelView(engine::GameObject& parent, const char* name, const char* titleKey, float x, float y,
                   float w, float h) {
    return UiKit::Panel(parent, name, LanguagesManager::Localize(titleKey), x, y, w, h).AddComponent<View>();
}

// Creates one of the panels that close a game. They share a single class and differ in their kind;
// each gets the scroll manager.
MissionOverUI& AddEndPanel(engine::GameObject& parent, const char* name, MissionOverUI::Kind kind,
                           ScrollManager& scroll) {
    engine::GameObject& object = UiKit::Fill(parent, name).gameObject();
    // The kind decides what the panel builds when it wakes, so it is set before the scene wakes it.
    MissionOverUI& panel = object.AddComponent<MissionOverUI>();
    panel.kind = kind;
    panel.scrollManager = scroll;
    return panel;
}

}  // namespace

// Only registers the builder under the scene's name; nothing is created until that scene is built.
void GameScene::Register() { engine::SceneManager::Register(kName, Build); }

// The order of creation matters where one part takes another by reference: the scroll manager
// precedes the end panels, and everything precedes the controllers that are wired to it.
void GameScene::Build(engine::Scene& scene) {
    // The icon atlas is shared, so a second build of the scene finds it loaded and does not read
    // it again.
    if (!engine::ui::IconAtlas::Shared().IsLoaded()) engine::ui::IconAtlas::Shared().LoadFromContent();
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    // The tag marks this camera as the main one; the scroll and build code get it through their
    // own fields further down.
    cameraObject.SetTag(engine::Camera::kMainTag);
    // Nine units up and set back by 5.5, with a pitch of 56 degrees, for a slanted view of the
    // map.
    cameraObject.transform().position = {0.0f, 9.0f, -5.5f};
    cameraObject.transform().eulerDegrees = {56.0f, 0.0f, 0.0f};
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 44.0f;
    camera.farClip = 160.0f;
    scene.CreateObject("Sun").AddComponent<engine::Light>();
    engine::GameObject& effects = scene.CreateObject("Post Effects");
    // Both components sit on one object, and the manager gets the effects it controls through its
    // field.
    effects.AddComponent<PostProcessManager>().postProcessVolume =
        effects.AddComponent<engine::PostEffects>();

    ScrollManager& scroll = scene.CreateObject("Scroll Manager").AddComponent<ScrollManager>();
    scroll.cam = camera;
    MapUI& map = scene.CreateObject("Map").AddComponent<MapUI>();
    // A bare object without components of its own at this point; it is passed to the game manager
    // at the end.
    engine::GameObject& decal = scene.CreateObject("Moon Decal");

    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::RectTransform>();
    canvasObject.AddComponent<engine::ui::Canvas>();
    // The views hang below this child and not directly below the canvas, so the safe area applies
    // to all of them at once.
    engine::ui::RectTransform& safe = UiKit::Child(canvasObject, "Safe Area");
    safe.gameObject().AddComponent<engine::ui::SafeArea>();
    engine::GameObject& ui = safe.gameObject();

    // The score panel is a component of the safe-area object itself; the views after it get a
    // child object each.
    ScorePanelUI& score = ui.AddComponent<ScorePanelUI>();
    HudUI& hud = AddView<HudUI>(ui, "Hud");
    // The four numbers are x, y, width and height. The goals panel covers y from 128 to 448, and
    // the calendar below starts at 460, which leaves 12 between them. Its right edge is at 464,
    // and the checklist starts at 480. Changing one size means checking its neighbours.
    ObjectivesUI& goals =
        AddPanelView<ObjectivesUI>(ui, "Goals Panel", "$Game_Panel_Goals_Title", 24, 128, 440, 320);
    CalendarUI& calendar =
        AddPanelView<CalendarUI>(ui, "Calendar Panel", "$Game_Calendar_Title", 24, 460, 300, 270);
    ChecklistUI& checklist =
        AddPanelView<ChecklistUI>(ui, "Checklist Panel", "$Game_Panel_Checklist_Title", 480, 128, 440, 260);
    InfoPanelUI& info = AddView<InfoPanelUI>(ui, "Info");
    BuildControlsUI& controls = AddView<BuildControlsUI>(ui, "Build Controls");
    MessageCanvasUI& hint = AddView<MessageCanvasUI>(ui, "Placement Hint");
    ErrorMessageUI& banner = AddView<ErrorMessageUI>(ui, "Error Banner");
    ResourceEffectManagerUI& effectsUi = AddView<ResourceEffectManagerUI>(ui, "Resource Effects");
    BarterPanelUI& barter = AddView<BarterPanelUI>(ui, "Barter");
    TerraformBarterPanelUI& lab = AddView<TerraformBarterPanelUI>(ui, "Terraforming Lab");
    NewColonistsUI& arrivals = AddView<NewColonistsUI>(ui, "New Colonists");
    LeavingColonistsUI& leaving = AddView<LeavingColonistsUI>(ui, "Leaving Colonists");
    // There is one panel for each way a game can end. CheckGoals and MissionFailed choose among
    // them, so the fields they are assigned to below must match their kinds.
    MissionOverUI& complete =
        AddEndPanel(ui, "Mission Complete", MissionOverUI::Kind::MissionComplete, scroll);
    MissionOverUI& campaign =
        AddEndPanel(ui, "Campaign Mission Complete", MissionOverUI::Kind::CampaignMissionComplete, scroll);
    MissionOverUI& failed = AddEndPanel(ui, "Mission Failed", MissionOverUI::Kind::MissionFailed, scroll);
    MissionOverUI& sandbox =
        AddEndPanel(ui, "Sandbox Finished", MissionOverUI::Kind::SandboxFinished, scroll);
    MissionOverUI& survivor =
        AddEndPanel(ui, "Survivor Finished", MissionOverUI::Kind::SurvivalFinished, scroll);

    // From here on nothing new is laid out on the canvas; the views are only connected to each
    // other.
    info.checklistUI = checklist;
    map.infoPanelUI = info;
    // The two lambdas link the map and the scroll manager in both directions without either
    // holding the other as a field here. They capture by reference, so both components must live
    // as long as the callbacks can be called.
    map.focusOn = [&scroll](glm::vec3 point, float smooth) { scroll.FocusOn(point, smooth); };
    scroll.actionTap = [&map](int row, int col) { map.Tap(row, col); };
    (void)info.labPressed.Add([&lab] { lab.Show(); });

    engine::GameObject& controllers = scene.CreateObject("Game Manager");
    // Both controllers are added before any field is set, because each needs a reference to the
    // other.
    BuildController& build = controllers.AddComponent<BuildController>();
    GameManager& manager = controllers.AddComponent<GameManager>();
    build.gameUI = manager;
    build.mapUI = map;
    build.panelInfo = info;
    build.errorMessageUI = banner;
    build.messageCanvasUI = hint;
    build.controls = controls;
    // The terraforming lab is given to both controllers, and the info panel's button opens the
    // same object.
    build.terraformBarterPanel = lab;
    build.cam = camera;
    manager.hud = hud;
    manager.panelNewColonists = arrivals;
    manager.leavingColonistsUI = leaving;
    manager.barterPanelUI = barter;
    manager.terraformBarterPanelUI = lab;
    manager.mapUI = map;
    manager.panelCalendarUI = calendar;
    manager.panelObjectivesUI = goals;
    manager.panelChecklistUI = checklist;
    manager.panelScoreUI = score;
    manager.buildController = build;
    // GameManager tests these panels before use, so one left unassigned would not stop the outcome
    // from being decided, but nothing would be shown for it.
    manager.missionCompleteUI = complete;
    manager.campaignMissionCompleteUI = campaign;
    manager.missionFailedUI = failed;
    manager.sandboxFinishedUI = sandbox;
    manager.survivorFinishedUI = survivor;
    manager.resourceEffectManagerUI = effectsUi;
    manager.moonDecalRenderer = decal;
}
