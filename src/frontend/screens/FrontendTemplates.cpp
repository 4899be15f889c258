/*
 * Defines how the front end's repeated objects are put together and registers each builder under
 * its template name. A builder receives an object, adds the rectangle, pictures and labels, and,
 * where the piece has a controlling component, hands that component references to the parts it
 * will change. Markers that depend on a mission's state start hidden.
 */
#include "frontend/screens/FrontendTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/LevelButton.h"
#include "frontend/LoadingOverlayUI.h"
#include "frontend/LoadingSpinnerUI.h"
#include "frontend/MissionCategoryUI.h"
#include "frontend/screens/FrontendKit.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

// The same muted colour as the frame in FrontendKit::Card(); change both together or mission
// buttons and tabs will no longer match.
constexpr ui::Color kCard{0.2f, 0.25f, 0.33f, 1};

// Builds a mission button and gives its LevelButton the parts to fill or switch: name, number and
// three markers. The layout is worked out from the template's width and height, with a margin of
// 28 at the sides.
void LevelButtonLook(engine::GameObject& object) {
    const float w = FrontendTemplates::LEVEL_BUTTON_WIDTH;
    const float h = FrontendTemplates::LEVEL_BUTTON_HEIGHT;
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {w, h};
    ui::Image& frame = UiKit::AddImage(object, "ui_card", kCard, true);
    auto& button = object.AddComponent<ui::Button>();
    button.targetGraphic = &frame;
    button.colors.highlighted = {1.15f, 1.15f, 1.2f, 1};
    button.colors.pressed = {0.8f, 0.85f, 0.95f, 1};
    button.colors.disabled = {0.7f, 0.7f, 0.75f, 0.55f};
    auto& level = object.AddComponent<LevelButton>();
    level.button = button;
    // Ends where the corner markers begin: 28 + (480 - 120) = 388, which is also 480 - 92.
    ui::Label& name = FrontendKit::Text(object, "Name", 28, 26, w - 120, 96, 30);
    FrontendKit::Bold(name);
    level.text = name;
    ui::RectTransform& done = UiKit::Place(object, "Complete", w - 92, 24, 64, 64);
    UiKit::AddImage(done.gameObject(), "ui_check").preserveAspect = true;
    level.completeMarker = done.gameObject();
    // Takes the same corner as the check mark, so only one of the two should be active at a time.
    ui::RectTransform& locked = UiKit::Place(object, "Locked", w - 92, 24, 64, 64);
    UiKit::AddImage(locked.gameObject(), "ui_lock").preserveAspect = true;
    level.lockMarker = locked.gameObject();
    // Right-aligned to the same margin as the markers: 330 + 122 = 452, which is 28 short of 480.
    ui::Label& number = FrontendKit::Text(object, "Number", w - 150, h - 84, 122, 64, 52, UiStyle::kMuted,
                                          ui::TextAlign::Right, ui::TextVAlign::Bottom);
    FrontendKit::Bold(number);
    // Changes the alpha only, so the number keeps the muted colour but stays fainter than the
    // name.
    number.color.a = 0.5f;
    level.numberText = number;
    ui::RectTransform& resume = UiKit::Place(object, "Continue", 28, h - 72, 240, 48);
    UiKit::AddImage(resume.gameObject(), "ui_card", UiStyle::kAccent, true);
    FrontendKit::KeyedText(resume.gameObject(), "Caption", "$Menu_Button_Continue", 12, 0, 216, 48,
                           UiStyle::kCaptionSize, UiStyle::kDark, ui::TextAlign::Center,
                           ui::TextVAlign::Middle);
    level.continueMarker = resume.gameObject();
    // The markers lie on the button, so their pictures must let presses through to it. All three
    // start hidden until the mission's state is known.
    for (engine::GameObject* marker : {&done.gameObject(), &locked.gameObject(), &resume.gameObject()}) {
        for (ui::Image* image : marker->GetComponents<ui::Image>()) image->raycastTarget = false;
        marker->SetActive(false);
    }
}

void MissionSetTabLook(engine::GameObject& object) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {FrontendTemplates::TAB_WIDTH, UiStyle::kTouchSize};
    // The card's own look, on this object.
    ui::Toggle& card =
        FrontendKit::Card(object, "Card", 0, 0, FrontendTemplates::TAB_WIDTH, UiStyle::kTouchSize);
    // Card() gives a fixed size; stretching makes the card follow the tab object if that is
    // resized.
    ui::RectTransform::Of(card.gameObject())->Stretch();
    auto& category = object.AddComponent<MissionCategoryUI>();
    // The toggle lives on the child card, while MissionCategoryUI sits on the tab object itself.
    category.toggle = card;
    // Parented to the card, with 12 free on either side: 260 - 24 = 236.
    ui::Label& label = FrontendKit::Text(card.gameObject(), "Name", 12, 0, FrontendTemplates::TAB_WIDTH - 24,
                                         UiStyle::kTouchSize, UiStyle::kBodySize, UiStyle::kText,
                                         ui::TextAlign::Center, ui::TextVAlign::Middle);
    FrontendKit::Bold(label);
    category.text = label;
    ui::RectTransform& lock = UiKit::Place(card.gameObject(), "Locked", 16, 12, 48, 48);
    UiKit::AddImage(lock.gameObject(), "ui_lock").raycastTarget = false;
    lock.gameObject().SetActive(false);
    category.lockMarker = lock.gameObject();
}

// Builds a leaderboard row from a soft background and three text cells. No component here keeps
// references to the cells, so their names are the handle left for finding them; renaming one can
// break the code that fills the rows.
void LeaderboardRowLook(engine::GameObject& row) {
    auto& rect = row.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {600, FrontendTemplates::ROW_HEIGHT};
    ui::RectTransform& background = UiKit::Fill(row, "BackgroundImage");
    // The row's colour comes from its model; the card keeps it soft on the dark panel.
    UiKit::AddImage(background.gameObject(), "ui_card", ui::Color{1, 1, 1, 0.12f}, true).raycastTarget =
        false;
    // Adds a cell whose x and width are fractions of the row's width. In a row 600 wide, rank
    // covers 12 to 96, title 120 to 432 and score 444 to 576, and a wider row scales them all.
    auto cell = [&row](const char* name, float x, float width, ui::TextAlign align) {
        ui::RectTransform& at = UiKit::Child(row, name);
        at.anchorMin = {x, 0};
        at.anchorMax = {x + width, 1};
        // With no extra size the cell is exactly the span between its anchors, at full row height.
        at.sizeDelta = {0, 0};
        ui::Label& label = UiKit::AddLabel(at.gameObject(), "", UiStyle::kCaptionSize, UiStyle::kText, align,
                                           ui::TextVAlign::Middle);
        // A long name must stay on one line, as the row's height is fixed.
        label.SetWrap(false);
        return &label;
    };
    cell("RankText", 0.02f, 0.14f, ui::TextAlign::Right)->color = UiStyle::kMuted;
    cell("TitleText", 0.2f, 0.52f, ui::TextAlign::Left);
    cell("ScoreText", 0.74f, 0.22f, ui::TextAlign::Right);
}

// Lays a shade over the object, with a spinner 30 above the middle and the loading text 60 below
// it. The object's own size is not set here.
void LoadingOverlayLook(engine::GameObject& object) {
    object.AddComponent<ui::RectTransform>();
    UiKit::AddImage(object, "", UiStyle::kShade);
    object.AddComponent<LoadingOverlayUI>();
    ui::RectTransform& spinner = UiKit::Child(object, "Spinner", 96, 96);
    FrontendKit::Centre(spinner, 0, -30);
    UiKit::AddImage(spinner.gameObject(), "turn").preserveAspect = true;
    spinner.gameObject().AddComponent<LoadingSpinnerUI>().autoStart = true;
    ui::Label& text =
        FrontendKit::KeyedText(object, "Loading", "$General_Loading", 0, 0, 600, 48, UiStyle::kBodySize,
                               UiStyle::kText, ui::TextAlign::Center, ui::TextVAlign::Middle);
    FrontendKit::Centre(*ui::RectTransform::Of(text.gameObject()), 0, 60);
}

}  // namespace

// Has to run before anything asks for one of these templates by name; MenuScreen::Build() calls it
// first.
void FrontendTemplates::Register() {
    engine::ObjectTemplates::Register(LEVEL_BUTTON, LevelButtonLook);
    engine::ObjectTemplates::Register(MISSION_SET_TAB, MissionSetTabLook);
    engine::ObjectTemplates::Register(LEADERBOARD_ROW, LeaderboardRowLook);
    engine::ObjectTemplates::Register(LOADING_OVERLAY, LoadingOverlayLook);
}
