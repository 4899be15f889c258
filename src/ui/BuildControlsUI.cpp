/*
 * Builds the widget tree of the build controls once, in Awake, and keeps handles to the parts a
 * controller needs later. Presses flow outwards: each button's click handler raises one of the
 * component's own events, so a listener subscribes here and needs no access to the buttons
 * themselves. The build button is the exception, since it toggles the build panel directly. The
 * panel, the confirm buttons, the rotate controls and the offers all start hidden and wait for
 * outside code to show them.
 */
#include "ui/BuildControlsUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "text/LanguagesManager.h"
#include "ui/EventFunctions.h"
#include "ui/TerraformingPanel.h"
#include "ui/ToggleActive.h"
#include "ui/UiKit.h"

void BuildControlsUI::Awake() {
    // The strip of build buttons, opened and closed by the build button.
    engine::ui::RectTransform& panel = UiKit::Place(gameObject(), "Build Panel", 24, 752, 1600, 216);
    UiKit::AddImage(panel.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true);
    // Inset by 8 on every side of the panel: 1600 - 16 = 1584 wide and 216 - 16 = 200 high.
    engine::ui::RectTransform& buttons = UiKit::Place(panel.gameObject(), "Build Buttons", 8, 8, 1584, 200);
    auto& strip = buttons.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    strip.spacing = 8;
    transformBuildButtons = buttons.gameObject();
    // The events sit on the panel, the object that gets toggled, and not on the inner button
    // container, so they follow the panel's own activation.
    buildButtonEvents = panel.gameObject().AddComponent<EventFunctions>();

    engine::ui::RectTransform& buildRow = UiKit::Place(gameObject(), "Build Row", 24, 976, 240, 80);
    engine::ui::Button& build = UiKit::Button(buildRow.gameObject(), "Build",
                                              LanguagesManager::Localize("$Game_Button_Build"), 240, 80);
    buttonBuild = build;
    ToggleActive& toggle = build.gameObject().AddComponent<ToggleActive>();
    toggle.toggleTarget = panel.gameObject();
    buildButton = toggle;
    (void)build.onClick.Add([&toggle] { toggle.Toggle(); });
    textConstructionsCount =
        UiKit::AddLabel(UiKit::Place(gameObject(), "Constructions Left", 24, 936, 240, 36).gameObject(), "",
                        UiStyle::kSmallSize, UiStyle::kText, engine::ui::TextAlign::Center);

    engine::ui::RectTransform& apply = UiKit::Place(gameObject(), "Apply Row", 560, 976, 800, 80);
    auto& applyRow = apply.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    applyRow.spacing = UiStyle::kSpacing;
    // The handler keeps a reference to the event passed in. That must be a member of this
    // component, as a local event would be gone by the time of the click.
    auto button = [&](const char* name, const std::string& text, engine::Event<>& raised) {
        engine::ui::Button& made = UiKit::Button(apply.gameObject(), name, text, 256, 80);
        (void)made.onClick.Add([&raised] { raised.Raise(); });
        // Each of the three buttons is hidden on its own while their row stays active, so showing
        // one means activating that button.
        made.gameObject().SetActive(false);
        return engine::Ref<engine::GameObject>(made.gameObject());
    };
    buttonApply = button("Apply", LanguagesManager::Localize("$Game_Button_Place"), applyPressed);
    buttonApplyAndContinue = button(
        "Apply And Continue", LanguagesManager::Localize("$Game_Button_PlaceMore"), applyAndContinuePressed);
    buttonCancel = button("Cancel", LanguagesManager::Localize("$General_Cancel"), cancelPressed);

    engine::ui::RectTransform& rotate = UiKit::Place(gameObject(), "Rotate Controls", 284, 976, 264, 80);
    auto& rotateRow = rotate.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    rotateRow.spacing = 8;
    // These buttons stay active themselves, because the whole rotate group is shown and hidden
    // through its parent. Three at 82 plus two gaps of 8 take 262 of the 264 units.
    auto small = [&](const char* name, const char* text, engine::Event<>& raised) {
        engine::ui::Button& made = UiKit::Button(rotate.gameObject(), name, text, 82, 80);
        (void)made.onClick.Add([&raised] { raised.Raise(); });
    };
    small("Rotate Left", "L", rotateLeftPressed);
    small("Rotate Right", "R", rotateRightPressed);
    small("Flip", "F", flipPressed);
    panelTerraformingRotate = rotate.gameObject();
    rotate.gameObject().SetActive(false);

    engine::ui::RectTransform& offers =
        UiKit::Place(gameObject(), "Terraforming Offers", 1656, 130, 240, 700);
    auto& column = offers.gameObject().AddComponent<engine::ui::VerticalLayout>();
    column.spacing = UiStyle::kSpacing;
    // The index is captured by value because the loop variable ends with the loop. It equals the
    // card's position in the list, as each pass appends exactly one card.
    for (int i = 0; i < 3; ++i) {
        TerraformingPanel& card = TerraformingPanel::Create(
            offers.gameObject(), "Terraforming Offer " + std::to_string(i), 240, 200);
        (void)card.pressed.Add([this, i] { terraformingPanelPressed.Raise(i); });
        terraformingPanels.emplace_back(card);
    }
    terraformingPanel = offers.gameObject();
    offers.gameObject().SetActive(false);
    panel.gameObject().SetActive(false);
}
