/*
 * Builds the main menu and connects it to its MenuManager. Build() creates the canvas, the
 * manager, the title area, the four panels and the bar that toggles them, then the two dialogs.
 * The manager receives references to the pieces it will update, while button presses go back to it
 * or to MenuPanels through small lambdas. Panels and dialogs start hidden, and the order of the
 * panels must match that of the bar's buttons.
 */
#include "frontend/screens/MenuScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "frontend/FrontendText.h"
#include "frontend/MenuManager.h"
#include "frontend/SaveConflictUI.h"
#include "frontend/screens/FrontendKit.h"
#include "frontend/screens/FrontendTemplates.h"
#include "frontend/screens/MenuPanels.h"
#include "session/SessionRecords.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr float kTop = 150;     // the panels' area starts below the title
constexpr float kBottom = 160;  // and ends above the bar
constexpr float kBarButtonWidth = 320;
constexpr float kBarButtonHeight = 96;

// A rectangle hanging from the parent's top-right corner, `right` from its right edge, y down.
ui::RectTransform& PlaceRight(engine::GameObject& parent, const std::string& name, float right, float y,
                              float width, float height) {
    // Place() works from the left, so x is only a placeholder until the anchors move to the right
    // corner. With right = 48 and y = 40 the position is {-48, -40}.
    ui::RectTransform& rect = UiKit::Place(parent, name, 0, y, width, height);
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = {-right, -y};
    return rect;
}

}  // namespace

MenuManager& MenuScreen::Build(engine::Scene& scene, SessionRecords& records) {
    // The manager is given template names below, so the templates have to be registered before it
    // uses them.
    FrontendTemplates::Register();
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    // The colony behind the menu shows through, dimmed so the panels read well.
    UiKit::AddImage(UiKit::Fill(canvasObject, "Backdrop Shade").gameObject(), "",
                    ui::Color{0.05f, 0.07f, 0.11f, 0.55f})
        .raycastTarget = false;
    ui::RectTransform& safe = UiKit::Fill(canvasObject, "Safe Area");
    safe.gameObject().AddComponent<ui::SafeArea>();
    engine::GameObject& root = safe.gameObject();

    engine::GameObject& managerObject = scene.CreateObject("Menu Manager");
    MenuManager& menu = managerObject.AddComponent<MenuManager>();
    // Only the address is kept, so the records must outlive the menu.
    menu.records = &records;
    menu.levelButtonTemplate = FrontendTemplates::LEVEL_BUTTON;
    menu.categoryTemplate = FrontendTemplates::MISSION_SET_TAB;
    menu.loadingOverlayTemplate = FrontendTemplates::LOADING_OVERLAY;
    // The canvas rather than the safe area, so that the loading overlay can cover the whole
    // screen.
    menu.loadingParent = ui::RectTransform::Of(canvasObject);

    // Title, account and version.
    ui::Label& title = FrontendKit::Text(root, "Title", 64, 16, 900, 130, 92);
    title.SetText("Colony");
    FrontendKit::Bold(title);
    ui::Label& alias =
        UiKit::AddLabel(PlaceRight(root, "Signed In", 48, 40, 700, 56).gameObject(), "", UiStyle::kBodySize,
                        UiStyle::kText, ui::TextAlign::Right, ui::TextVAlign::Middle);
    // Hidden at first. It shares the top-right corner with the cloud link below, so showing both
    // would make them overlap.
    alias.gameObject().SetActive(false);
    menu.loggedInAliasText = alias;
    // This outer rectangle holds both the button and the cloud picture, so the manager can switch
    // the whole offer through one object.
    ui::RectTransform& link = PlaceRight(root, "Link To Cloud", 48, 36, 420, UiStyle::kTouchSize);
    ui::Button& linkButton = FrontendKit::KeyedButton(link.gameObject(), "Link To Cloud Button",
                                                      "$Menu_Button_LinkToCloud", 0, 0, 420);
    // The button then fills the outer rectangle, whatever position and height KeyedButton() gave
    // it.
    ui::RectTransform::Of(linkButton.gameObject())->Stretch();
    if (ui::Label* caption = UiKit::ButtonLabel(linkButton)) {
        // Right of the cloud picture.
        ui::RectTransform::Of(caption->gameObject())->sizeDelta = {-96, -6};
        ui::RectTransform::Of(caption->gameObject())->anchoredPosition = {80, 3};
    }
    UiKit::AddImage(UiKit::Place(link.gameObject(), "Cloud", 16, 8, 56, 56).gameObject(), "ui_cloud")
        .raycastTarget = false;
    menu.linkToCloud = link.gameObject();
    ui::Label& version =
        UiKit::AddLabel(PlaceRight(root, "Version", 48, 118, 500, 32).gameObject(), "", UiStyle::kSmallSize,
                        UiStyle::kMuted, ui::TextAlign::Right, ui::TextVAlign::Middle);
    menu.versionText = version;

    // The panels' area between the title and the bar.
    ui::RectTransform& area = UiKit::Fill(root, "Panels");
    area.pivot = {0.5f, 0.5f};
    // Shrinks the filled area by both margins, then shifts it by half their difference. For a root
    // 1080 high the height is 1080 - 310 = 770 and the centre moves up by 5, so the area runs from
    // 160 above the bottom to 150 below the top.
    area.sizeDelta = {0, -(kTop + kBottom)};
    area.anchoredPosition = {0, (kBottom - kTop) / 2};
    auto& panels = area.gameObject().AddComponent<MenuPanels>();
    // The position in this list is the index the bar's buttons pass to Toggle(). A new or moved
    // panel needs the same change in names and keys below, and missions must stay at 0.
    panels.panels.push_back(MissionsPanel(area.gameObject(), menu));
    panels.panels.push_back(SandboxPanel(area.gameObject(), menu, records));
    panels.panels.push_back(SurvivorPanel(area.gameObject(), menu, records));
    panels.panels.push_back(SettingsPanel(area.gameObject()));

    // The bar of the four panels.
    ui::RectTransform& bar = UiKit::Child(root, "Bottom Bar", 4 * kBarButtonWidth + 3 * 24, kBarButtonHeight);
    bar.anchorMin = bar.anchorMax = bar.pivot = {0.5f, 0};
    bar.anchoredPosition = {0, 40};
    auto& row = bar.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = 24;
    // The row sets the buttons' sizes itself. After the gaps, 1352 - 72 = 1280 is left, which
    // gives each button 320 again.
    row.controlChildWidth = row.controlChildHeight = true;
    row.forceExpandWidth = row.forceExpandHeight = true;
    const char* const names[] = {"Missions Button", "Sandbox Button", "Survivor Button", "Settings Button"};
    const char* const keys[] = {"$Menu_Button_Missions", "$Menu_Button_Sandbox", "$Menu_Button_Survivor",
                                "$Menu_Button_Settings"};
    // The lambdas run long after this function has returned, so they copy pointers to the
    // components instead of referring to local variables.
    MenuPanels* open = &panels;
    MenuManager* manager = &menu;
    for (int i = 0; i < 4; ++i) {
        ui::Button& button = FrontendKit::KeyedButton(bar.gameObject(), names[i], keys[i], 0, 0,
                                                      kBarButtonWidth, kBarButtonHeight);
        if (ui::Label* caption = UiKit::ButtonLabel(button)) {
            caption->SetFontSize(UiStyle::kBodySize + 4);
            FrontendKit::Bold(*caption);
        }
        button.onClick.Add([open, manager, i] {
            open->Toggle(i);
            // Checked after the toggle, so the manager is told only when the press opened the
            // missions. A second press closes the panel, OpenIndex() is no longer 0 and nothing is
            // reported.
            if (i == 0 && open->OpenIndex() == 0) manager->MissionsOpenedByUser();
        });
        if (i == 0) menu.missionsButton = button;
    }
    // The link offer's control.
    linkButton.onClick.Add([manager] { manager->TryCloudSync(); });

    // Both dialogs hang on the root, not in the panels' area, so their shade also covers the title
    // and the bar.
    ConfirmDialog(root, menu);
    SaveConflictDialog(root, menu, records);
    return menu;
}

// Makes the shared frame of a menu panel: centred, titled, with a close button, and hidden until
// MenuPanels opens it.
engine::GameObject& MenuScreen::PanelFrame(engine::GameObject& area, const char* name, const char* titleKey) {
    engine::GameObject& panel = UiKit::Panel(area, name, "", 0, 0, PANEL_WIDTH, PANEL_HEIGHT);
    FrontendKit::Centre(*ui::RectTransform::Of(panel));
    ui::Label& title = FrontendKit::KeyedText(panel, "Title", titleKey, UiStyle::kPadding, 22, COLUMN_WIDTH,
                                              48, UiStyle::kTitleSize);
    title.SetWrap(false);
    FrontendKit::Bold(title);
    engine::GameObject* frame = &panel;
    FrontendKit::CloseButton(panel, std::string(name) + " Close").onClick.Add([frame] {
        // The frame can be hidden without telling MenuPanels, because OpenIndex() looks at the
        // panels' active flags and keeps no index of its own. The next press on the bar therefore
        // opens the panel again.
        frame->SetActive(false);
    });
    panel.SetActive(false);
    return panel;
}

// Asks before a mission is started. The manager gets the text to fill in and the layer to show;
// cancelling only hides the layer, and confirming goes to LevelStartConfirmed().
void MenuScreen::ConfirmDialog(engine::GameObject& root, MenuManager& menu) {
    engine::GameObject& panel = FrontendKit::Modal(root, "Confirm Start", "$General_Attention", 960, 440);
    // Modal() answers the panel, but the layer around it also holds the shade, so it is the layer
    // that is shown and hidden.
    engine::GameObject& layer = *panel.Parent();
    // The width 896 is 960 less 32 on each side. It is a plain number and does not follow a change
    // of kPadding.
    ui::Label& text =
        FrontendKit::Text(panel, "Situation", UiStyle::kPadding, 96, 896, 210, UiStyle::kBodySize,
                          UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    menu.confirmSituationText = text;
    engine::GameObject* hide = &layer;
    FrontendKit::KeyedButton(panel, "Cancel Start", "$General_Cancel", UiStyle::kPadding, 336, 300)
        .onClick.Add([hide] { hide->SetActive(false); });
    MenuManager* manager = &menu;
    FrontendKit::KeyedButton(panel, "Confirm Start Button", "$Menu_Button_Start",
                             960 - UiStyle::kPadding - 300, 336, 300)
        .onClick.Add([manager] { manager->LevelStartConfirmed(); });
    menu.confirmMissionStart = layer;
    layer.SetActive(false);
}

// Builds the choice between the local and the cloud save as two equal sides, each with a title, a
// description and a button, plus a second dialog that confirms the choice. SaveConflictUI on the
// layer receives the parts; no press is handled here.
void MenuScreen::SaveConflictDialog(engine::GameObject& root, MenuManager& menu, SessionRecords& records) {
    constexpr float kWidth = 1400;
    constexpr float kHeight = 660;
    engine::GameObject& panel =
        FrontendKit::Modal(root, "Save Conflict", "$Menu_SaveConflict_Title", kWidth, kHeight);
    engine::GameObject& layer = *panel.Parent();
    auto& dialog = layer.AddComponent<SaveConflictUI>();
    // Taken once, at build time, so the records must already hold the database when the menu is
    // built.
    dialog.entitiesDatabase = records.entitiesDatabase;
    FrontendKit::KeyedText(panel, "Description", "$Menu_SaveConflict_Description", UiStyle::kPadding, 84,
                           kWidth - 2 * UiStyle::kPadding, 72, UiStyle::kCaptionSize, UiStyle::kMuted);
    // One padding goes left, one between the sides and one right. With a padding of 32 each side
    // is (1400 - 96) / 2 = 652 wide, and the right one runs from 716 to 1368.
    const float column = (kWidth - 3 * UiStyle::kPadding) / 2;
    const float right = 2 * UiStyle::kPadding + column;
    for (float x : {UiStyle::kPadding, right}) {
        UiKit::AddImage(UiKit::Place(panel, "Side", x, 168, column, 336).gameObject(), "ui_card",
                        ui::Color{0.16f, 0.2f, 0.27f, 1}, true)
            .raycastTarget = false;
    }
    // Titles get two lines (an alias can be long), the descriptions the rest of the side.
    ui::Label& localTitle =
        FrontendKit::KeyedText(panel, "Local Title", "$Menu_SaveConflict_LocalTitle", UiStyle::kPadding + 24,
                               186, column - 48, 84, UiStyle::kTitleSize - 4, UiStyle::kAccent);
    FrontendKit::Bold(localTitle);
    // Runs from 282 to 488, below the title's end at 270 and inside the side's end at 504. The
    // cloud description uses the same rows.
    dialog.LocalDescription = FrontendKit::Text(panel, "Local Description", UiStyle::kPadding + 24, 282,
                                                column - 48, 206, UiStyle::kBodySize);
    // Unlike the local title this one has no key, because its text is set by code; the dialog
    // therefore keeps a reference to it.
    ui::Label& cloudTitle = FrontendKit::Text(panel, "Cloud Title", right + 24, 186, column - 48, 84,
                                              UiStyle::kTitleSize - 4, UiStyle::kAccent);
    FrontendKit::Bold(cloudTitle);
    dialog.CloudTitle = cloudTitle;
    dialog.CloudDescription =
        FrontendKit::Text(panel, "Cloud Description", right + 24, 282, column - 48, 206, UiStyle::kBodySize);
    // Leaves one padding between the buttons and the panel's lower edge.
    const float buttonsY = kHeight - UiStyle::kPadding - UiStyle::kTouchSize;
    dialog.localButton = FrontendKit::KeyedButton(panel, "Keep Local Save", "$Menu_SaveConflict_LocalButton",
                                                  UiStyle::kPadding, buttonsY, column);
    // Made without a key since its caption is set by code as well. That is why it needs its
    // position and its language tracking set by hand, which KeyedButton() does for the local one.
    ui::Button& cloudButton = UiKit::Button(panel, "Keep Cloud Save", "", column);
    ui::RectTransform::Of(cloudButton.gameObject())->anchoredPosition = {right, -buttonsY};
    dialog.CloudButtonText = UiKit::ButtonLabel(cloudButton);
    if (dialog.CloudButtonText) FrontendText::FollowLanguage(*dialog.CloudButtonText);
    dialog.cloudButton = cloudButton;

    // The confirmation over it.
    engine::GameObject& confirm =
        FrontendKit::Modal(layer, "Save Conflict Confirm", "$Menu_SaveConflict_ConfirmTitle", 900, 420);
    // The confirmation's whole layer, shade included, not just its framed panel.
    dialog.ConfirmPanel = *confirm.Parent();
    dialog.AreYouSure =
        FrontendKit::Text(confirm, "Are You Sure", UiStyle::kPadding, 96, 836, 180, UiStyle::kBodySize,
                          UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    dialog.backButton =
        FrontendKit::KeyedButton(confirm, "Save Conflict Back", "$General_Back", UiStyle::kPadding, 316, 300);
    dialog.confirmButton = FrontendKit::KeyedButton(
        confirm, "Save Conflict Confirm Button", "$General_Confirm", 900 - UiStyle::kPadding - 300, 316, 300);
    // Switched off separately from the outer layer; otherwise showing the conflict dialog would
    // bring up the confirmation at once.
    confirm.Parent()->SetActive(false);
    layer.SetActive(false);
    menu.saveConflictUI = dialog;
}
