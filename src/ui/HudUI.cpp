/*
 * Builds the widgets of the game screen in code and turns button presses into events. Awake
 * creates three groups of widgets and stores references to the parts that other code fills or
 * toggles, so those references are empty until it has run. End-turn and skip presses change no
 * game state here; that is left to the listeners. The menu works in two steps, a pick and then a
 * confirmation, and ShowToast adds notices that remove themselves after a fixed time.
 */
#include "ui/HudUI.h"

#include "engine/core/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

namespace {

// Runs separately for each notice, from the moment its routine starts waiting.
constexpr float kToastSeconds = 2.5f;

}  // namespace

void HudUI::Awake() {
    BuildTopBar();
    BuildControls();
    BuildMenu();
}

void HudUI::BuildTopBar() {
    engine::ui::RectTransform& bar = UiKit::Place(gameObject(), "Top Bar", 24, 16, 1872, 96);
    UiKit::AddImage(bar.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true);
    // Makes a fixed heading with a value label beneath it and returns the value label only. The
    // heading is localised once, here, and no member refers to it.
    auto caption = [&](const char* name, const char* key, float x) {
        UiKit::AddLabel(
            UiKit::Place(bar.gameObject(), std::string(name) + " Caption", x, 10, 160, 30).gameObject(),
            LanguagesManager::Localize(key), UiStyle::kSmallSize, UiStyle::kMuted);
        return engine::Ref<engine::ui::Label>(UiKit::AddLabel(
            UiKit::Place(bar.gameObject(), name, x, 38, 160, 48).gameObject(), "", UiStyle::kCounterSize));
    };
    textTurnNumber = caption("Day", "$Game_HUD_Day", 32);
    textScore = caption("Score", "$Game_HUD_Score", 180);

    // Six icons of 48, label widths adding up to 820 and eleven gaps of 8 come to 1196 of the 1450
    // available. Right alignment leaves the other 254 free on the left, and widening a counter
    // eats into that reserve.
    engine::ui::RectTransform& counters = UiKit::Place(bar.gameObject(), "Counters", 400, 0, 1450, 96);
    auto& row = counters.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = 8;
    row.childAlignment = engine::ui::LayoutGroup::Alignment::MiddleRight;
    auto counter = [&](const char* name, const char* icon, float width) {
        auto& image = UiKit::AddImage(
            UiKit::Child(counters.gameObject(), std::string(name) + " Icon", 48, 48).gameObject(), icon);
        image.raycastTarget = false;
        engine::ui::Label& label = UiKit::AddLabel(
            UiKit::Child(counters.gameObject(), name, width, 96).gameObject(), "", UiStyle::kBodySize,
            UiStyle::kText, engine::ui::TextAlign::Left, engine::ui::TextVAlign::Middle);
        // Keeps a long count on one line instead of breaking it at the fixed width.
        label.SetWrap(false);
        return engine::Ref<engine::ui::Label>(label);
    };
    textPeople = counter("People", "res_workers", 110);
    textHouses = counter("Houses", "building_house", 110);
    textFood = counter("Food", "res_food", 170);
    textWater = counter("Water", "res_water", 170);
    textMinerals = counter("Minerals", "res_minerals", 170);
    textEnergy = counter("Energy", "res_energy", 90);
}

// Parts that start hidden are built along with the visible ones and then switched off, so showing
// one later takes just a SetActive on its stored reference.
void HudUI::BuildControls() {
    engine::ui::RectTransform& endRow = UiKit::Place(gameObject(), "End Turn Row", 1640, 976, 256, 80);
    engine::ui::Button& endTurn = UiKit::Button(endRow.gameObject(), "End Turn",
                                                LanguagesManager::Localize("$Game_Button_EndTurn"), 256, 80);
    (void)endTurn.onClick.Add([this] { endTurnPressed.Raise(); });
    buttonEndTurn = endTurn;
    // The lock sits on the button's top right corner: it ends at 208 + 40 = 248 of 256 and rises
    // 12 above the edge. It is kept out of raycasts so that a press there reaches the button,
    // which means the icon marks the lock but does not itself stop onClick.
    checklistBlockEndTurn =
        UiKit::Place(endTurn.gameObject(), "End Turn Locked", 208, -12, 40, 40).gameObject();
    UiKit::AddImage(*checklistBlockEndTurn, "status_switched_off").raycastTarget = false;
    checklistBlockEndTurn->SetActive(false);
    tutorialEndTurn = UiKit::Place(endRow.gameObject(), "Tutorial End Turn", 96, -70, 64, 64).gameObject();
    UiKit::AddImage(*tutorialEndTurn, "turn").raycastTarget = false;
    tutorialEndTurn->SetActive(false);
    // Looping over addresses lets the body assign the five members themselves; looping over copies
    // of the references would leave the members empty.
    for (engine::Ref<engine::GameObject>* pointer :
         {&tutorialConstruction, &tutorialOk, &tutorialPlus, &tutorialRotateLeft, &tutorialRotateRight}) {
        *pointer = UiKit::Place(gameObject(), "Tutorial Pointer", 0, 0, 64, 64).gameObject();
        (*pointer)->SetActive(false);
    }

    // Starts 88 above the end-turn row at 976, so the two rows overlap if kTouchSize grows beyond
    // 88.
    engine::ui::RectTransform& menuRow =
        UiKit::Place(gameObject(), "Menu Row", 1640, 888, 256, UiStyle::kTouchSize);
    engine::ui::Button& menu =
        UiKit::Button(menuRow.gameObject(), "Menu", LanguagesManager::Localize("$Game_Menu_Title"), 256);
    (void)menu.onClick.Add([this] { ShowMenu(true); });

    // The warning shown while the turn's terraforming waits to be placed, with the way to skip it.
    engine::ui::RectTransform& warning =
        UiKit::Place(gameObject(), "Terraforming Warning", 1350, 130, 280, 168);
    UiKit::AddImage(warning.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true);
    UiKit::AddLabel(UiKit::Place(warning.gameObject(), "Text", 20, 16, 240, 64).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_Terraforming_Choose"), UiStyle::kCaptionSize,
                    UiStyle::kWarning);
    engine::ui::Button& skip = UiKit::Button(
        UiKit::Place(warning.gameObject(), "Skip Row", 20, 84, 240, UiStyle::kTouchSize).gameObject(),
        "Skip Terraforming", LanguagesManager::Localize("$Game_Panel_TerraformNotApplied_Skip"), 240);
    (void)skip.onClick.Add([this] { skipTerraformPressed.Raise(); });
    panelsUseTerraformingWarning.emplace_back(warning.gameObject());

    // Shade and panel both hang on this one object, so switching it off removes the whole notice.
    engine::ui::RectTransform& notApplied = UiKit::Fill(gameObject(), "Terraform Not Applied");
    UiKit::Shade(notApplied.gameObject());
    engine::GameObject& panel =
        UiKit::Panel(notApplied.gameObject(), "Not Applied Panel", "", 660, 380, 600, 300);
    UiKit::AddLabel(UiKit::Place(panel, "Text", 32, 40, 536, 120).gameObject(),
                    LanguagesManager::Localize("$Game_Panel_TerraformNotApplied_Description"));
    engine::ui::Button& keep = UiKit::Button(
        UiKit::Place(panel, "Keep Row", 32, 196, 260, UiStyle::kTouchSize).gameObject(), "Keep Terraforming",
        LanguagesManager::Localize("$Game_Panel_TerraformNotApplied_Back"), 260);
    // The handlers run long after the local reference is gone, so they capture a pointer to the
    // object. The buttons using it are descendants of that object.
    engine::GameObject* shown = &notApplied.gameObject();
    (void)keep.onClick.Add([shown] { shown->SetActive(false); });
    engine::ui::Button& skipNow = UiKit::Button(
        UiKit::Place(panel, "Skip Row", 308, 196, 260, UiStyle::kTouchSize).gameObject(),
        "Skip Terraforming Now", LanguagesManager::Localize("$Game_Panel_TerraformNotApplied_Skip"), 260);
    (void)skipNow.onClick.Add([this, shown] {
        // Hidden before the event is raised, so a listener that opens the notice again is not
        // overruled. The warning's skip button raises the same event, and listeners cannot tell
        // the two apart.
        shown->SetActive(false);
        skipTerraformPressed.Raise();
    });
    terraformNotAppliedPanel = notApplied.gameObject();
    notApplied.gameObject().SetActive(false);

    newColonistsRoot = UiKit::Place(gameObject(), "Toasts", 660, 130, 600, 200).gameObject();
    // The layout positions the notices, so ShowToast gives only a size. Two of them take 64 + 8 +
    // 64 = 136 of the 200.
    auto& toasts = newColonistsRoot->AddComponent<engine::ui::VerticalLayout>();
    toasts.spacing = 8;
}

void HudUI::BuildMenu() {
    engine::ui::RectTransform& menu = UiKit::Fill(gameObject(), "Game Menu");
    UiKit::Shade(menu.gameObject());
    engine::GameObject& panel = UiKit::Panel(
        menu.gameObject(), "Menu Panel", LanguagesManager::Localize("$Game_Menu_Title"), 660, 260, 600, 520);
    engine::ui::Button& exit =
        UiKit::Button(UiKit::Place(panel, "Exit Row", 32, 96, 536, UiStyle::kTouchSize).gameObject(),
                      "Menu Exit", LanguagesManager::Localize("$Game_Menu_Exit"), 536);
    (void)exit.onClick.Add([this] { menuOptionSelected.Raise(0); });
    engine::ui::Button& restart =
        UiKit::Button(UiKit::Place(panel, "Restart Row", 32, 180, 536, UiStyle::kTouchSize).gameObject(),
                      "Menu Restart", LanguagesManager::Localize("$Game_Menu_Restart"), 536);
    (void)restart.onClick.Add([this] { menuOptionSelected.Raise(1); });
    menuDescriptionText = UiKit::AddLabel(UiKit::Place(panel, "Description", 32, 270, 536, 120).gameObject(),
                                          "", UiStyle::kCaptionSize, UiStyle::kMuted);
    // Closing raises no event, so a listener that remembers the pick is not told that it was
    // dropped.
    engine::ui::Button& close =
        UiKit::Button(UiKit::Place(panel, "Close Row", 32, 416, 260, UiStyle::kTouchSize).gameObject(),
                      "Menu Close", LanguagesManager::Localize("$General_Close"), 260);
    (void)close.onClick.Add([this] { ShowMenu(false); });
    // The confirmation carries no index. A listener has to keep the last one from
    // menuOptionSelected and be ready for a confirmation with nothing picked.
    engine::ui::Button& confirm =
        UiKit::Button(UiKit::Place(panel, "Confirm Row", 308, 416, 260, UiStyle::kTouchSize).gameObject(),
                      "Menu Confirm", LanguagesManager::Localize("$General_Confirm"), 260);
    (void)confirm.onClick.Add([this] {
        // Closing comes first, so a listener may open the menu again without this handler hiding
        // it afterwards.
        ShowMenu(false);
        menuOptionConfirmed.Raise();
    });
    _menu = menu.gameObject();
    menu.gameObject().SetActive(false);
}

void HudUI::ShowMenu(bool shown) {
    // Does nothing until BuildMenu has stored the menu, and leaves the description text as it was.
    if (_menu) _menu->SetActive(shown);
}

void HudUI::ShowToast(const std::string& text) {
    if (!newColonistsRoot) return;
    engine::ui::RectTransform& toast = UiKit::Child(*newColonistsRoot, "Toast", 600, 64);
    // Out of raycasts, the notice's background does not swallow presses meant for what lies under
    // it.
    UiKit::AddImage(toast.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true)
        .raycastTarget = false;
    UiKit::AddLabel(UiKit::Fill(toast.gameObject(), "Text").gameObject(), text, UiStyle::kBodySize,
                    UiStyle::kGood, engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    // The routine holds its own Ref and tests it after the wait, as the notice may have been
    // destroyed meanwhile. Notices raised at 0 and 1 seconds go at about 2.5 and 3.5.
    engine::Ref<engine::GameObject> made = toast.gameObject();
    StartRoutine([made]() -> engine::Task<> {
        co_await engine::Seconds(kToastSeconds);
        if (made) engine::Destroy(*made.Get());
    });
}
