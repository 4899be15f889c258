/*
 * Builds a single scene that shows the interface toolkit's widgets side by side with fixed sample
 * data. Register hands Build to the SceneManager; Build makes sure the icon atlas is loaded, sets
 * up a canvas with a safe area, and passes the top bar and three panels to one function each.
 * Those functions place their blocks at fixed coordinates, with y counted down from the top, and
 * leave the inside of rows, grids and columns to layout components. Whatever keeps running
 * afterwards, such as tweens, the animator and the list callbacks, must refer to scene objects and
 * not to locals of the build functions.
 */
#include "app/gallery/UiGalleryScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/BootScene.h"
#include "app/ClearColour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ItemStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "engine/ui/text/IconAtlas.h"
#include "engine/ui/tween/Tweens.h"
#include "ui/UiKit.h"
#include "ui/UiStyle.h"

namespace ui = engine::ui;

namespace {

constexpr ui::Color kText = UiStyle::kText;
constexpr ui::Color kMuted = UiStyle::kMuted;
constexpr ui::Color kDark = UiStyle::kDark;
constexpr ui::Color kAccent = UiStyle::kAccent;
constexpr ui::Color kGreen = UiStyle::kGood;

// The text doubles as the object's name. A width of 496 at x = 32 leaves an equal margin of 32 on
// both sides of the 560 wide Controls panel; wrapping is off so that a long caption stays on its
// one line.
ui::Label& Caption(engine::GameObject& panel, const std::string& text, float y) {
    ui::Label& label =
        UiKit::AddLabel(UiKit::Place(panel, text, 32, y, 496, 36).gameObject(), text, 24, kMuted);
    label.SetWrap(false);
    return label;
}

engine::GameObject& MakePanel(engine::GameObject& parent, const std::string& title, float x, float y, float w,
                              float h) {
    return UiKit::Panel(parent, title, title, x, y, w, h);
}

ui::Button& MakeButton(engine::GameObject& parent, const std::string& text, float w, float h) {
    return UiKit::Button(parent, text, text, w, h);
}

// A switch: the off picture, with the on picture as the checkmark over it, and its caption.
ui::Toggle& MakeSwitch(engine::GameObject& parent, const std::string& text, float y, bool on) {
    // The caption starts at 112, which is the 96 wide switch plus a gap of 16, and ends at 492
    // inside the 496 wide row.
    ui::RectTransform& row = UiKit::Place(parent, text, 32, y, 496, 48);
    ui::RectTransform& track = UiKit::Place(row.gameObject(), "Switch", 0, 0, 96, 48);
    UiKit::AddImage(track.gameObject(), "ui_toggle_off");
    auto& toggle = track.gameObject().AddComponent<ui::Toggle>();
    ui::RectTransform& mark = UiKit::Child(track.gameObject(), "On");
    mark.Stretch();
    toggle.graphic = &UiKit::AddImage(mark.gameObject(), "ui_toggle_on");
    // Comes after the graphic is assigned, so the on picture is already known when the state is
    // set, and no change handler is told about the starting value.
    toggle.SetIsOnWithoutNotify(on);
    UiKit::AddLabel(UiKit::Place(row.gameObject(), "Caption", 112, 0, 380, 48).gameObject(), text, 26, kText,
                    ui::TextAlign::Left, ui::TextVAlign::Middle);
    return toggle;
}

// One leaderboard row's data. The rank counts from 1, while the list asks for rows by an index
// from 0.
struct Score {
    int rank = 0;
    std::string alias;
    long long score = 0;
};

// The list's models and rows live as long as the scene: a small component owns them.
class GalleryLeaderboard : public engine::Component {
public:
    ui::ItemStore<Score> store;
};

}  // namespace

void UiGalleryScene::Register() { engine::SceneManager::Register(kName, Build); }

void UiGalleryScene::Build(engine::Scene& scene) {
    // The panels name their pictures by atlas entry and the icon grid lists the atlas itself, so
    // it must be loaded before any of them is built. The check avoids a second load when another
    // scene has done it already.
    if (!ui::IconAtlas::Shared().IsLoaded()) ui::IconAtlas::Shared().LoadFromContent();
    engine::GameObject& background = scene.CreateObject("Background");
    background.AddComponent<ClearColour>(BootScene::kRed, BootScene::kGreen, BootScene::kBlue);

    engine::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    ui::RectTransform& safe = UiKit::Child(root, "Safe area");
    safe.gameObject().AddComponent<ui::SafeArea>();

    BuildTopBar(safe.gameObject());
    // The panels stand 30 apart: 40 + 560 ends at 600 and the next starts at 630, then 630 + 760
    // ends at 1390 and the last starts at 1420. Widening one means moving those to its right.
    BuildControls(MakePanel(safe.gameObject(), "Controls", 40, 120, 560, 920));
    BuildRichText(MakePanel(safe.gameObject(), "Rich text", 630, 120, 760, 920));
    BuildIconsAndList(MakePanel(safe.gameObject(), "Icons and lists", 1420, 120, 460, 920));
}

void UiGalleryScene::BuildTopBar(engine::GameObject& parent) {
    UiKit::AddLabel(UiKit::Place(parent, "Heading", 40, 28, 900, 64).gameObject(),
                    "<b>Colony</b> <color=#8A94A8>· interface toolkit gallery</color>", 46);
    // Resource counters: icon and amount pairs in a row that sizes itself and hangs from the right.
    ui::RectTransform& counters = UiKit::Place(parent, "Counters", 0, 30, 0, 60);
    // Anchors and pivot all sit in the top right corner, so the row keeps its right edge 40 from
    // the border and grows to the left as the amounts get longer. The position must be set again
    // after this, because the one given to Place was meant for other anchors.
    counters.anchorMin = counters.anchorMax = counters.pivot = {1, 1};
    counters.anchoredPosition = {-40, -30};
    auto& row = counters.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = 10;
    row.childAlignment = ui::LayoutGroup::Alignment::MiddleRight;
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    auto& fitter = counters.gameObject().AddComponent<ui::ContentSizeFitter>();
    fitter.horizontalFit = ui::ContentSizeFitter::Fit::PreferredSize;
    const std::pair<const char*, const char*> amounts[] = {{"res_food", "128"},
                                                           {"res_water", "96"},
                                                           {"res_minerals", "340"},
                                                           {"res_energy", "+12"},
                                                           {"res_workers", "24/30"}};
    for (const auto& [icon, amount] : amounts) {
        auto& image = UiKit::AddImage(UiKit::Child(counters.gameObject(), icon).gameObject(), icon);
        auto& size = image.gameObject().AddComponent<ui::LayoutElement>();
        // The row controls its children's sizes, so an icon's 48 has to be given as a preferred
        // size here; a size set on its rectangle would be overwritten by the layout.
        size.preferredWidth = size.preferredHeight = 48;
        auto& label = UiKit::AddLabel(UiKit::Child(counters.gameObject(), amount).gameObject(), amount, 32,
                                      kText, ui::TextAlign::Left, ui::TextVAlign::Middle);
        label.SetWrap(false);
        label.gameObject().AddComponent<ui::LayoutElement>().minWidth = 0;
    }
}

void UiGalleryScene::BuildControls(engine::GameObject& panel) {
    Caption(panel, "Buttons: normal, pressed, selected, off", 86);
    ui::RectTransform& buttons = UiKit::Place(panel, "Buttons", 32, 126, 496, 72);
    auto& row = buttons.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = 12;
    // Four buttons of 115 with three gaps of 12 come to exactly 496, the width of the row.
    MakeButton(buttons.gameObject(), "Build", 115, 72);  // left in its normal state
    ui::Button& pressed = MakeButton(buttons.gameObject(), "Undo", 115, 72);
    ui::Button& selected = MakeButton(buttons.gameObject(), "Next", 115, 72);
    ui::Button& disabled = MakeButton(buttons.gameObject(), "Sell", 115, 72);
    // A press with no release after it, so the button stays in its pressed look.
    pressed.OnPointerDown({});
    // The tint and the kind of transition are set before Select, so the change to the selected
    // state finds them in place.
    selected.colors.selected = {0.8f, 0.92f, 1.0f, 1};
    selected.transition = ui::Selectable::Transition::ColorTint;
    selected.Select();
    disabled.interactable = false;
    disabled.transition = ui::Selectable::Transition::ColorTint;

    Caption(panel, "Switches and a group of preset cards", 222);
    MakeSwitch(panel, "Music", 262, true);
    MakeSwitch(panel, "Sound effects", 322, false);
    ui::RectTransform& cards = UiKit::Place(panel, "Presets", 32, 386, 496, 64);
    auto& cardRow = cards.gameObject().AddComponent<ui::HorizontalLayout>();
    // The row shares out its width: 496 less two gaps of 12 leaves about 157 for each of the three
    // cards.
    cardRow.spacing = 12;
    cardRow.controlChildWidth = true;
    cardRow.controlChildHeight = true;
    cardRow.forceExpandWidth = true;
    cardRow.forceExpandHeight = true;
    auto& group = cards.gameObject().AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> presets;
    for (const char* name : {"Small", "Medium", "Big"}) {
        ui::RectTransform& card = UiKit::Child(cards.gameObject(), name);
        UiKit::AddImage(card.gameObject(), "ui_card", {0.55f, 0.6f, 0.7f, 1}, true);
        auto& toggle = card.gameObject().AddComponent<ui::Toggle>();
        // The card's own picture does not react to the pointer, so the accent coloured mark alone
        // tells which card is chosen.
        toggle.transition = ui::Selectable::Transition::None;
        ui::RectTransform& mark = UiKit::Child(card.gameObject(), "Chosen");
        mark.Stretch();
        toggle.graphic = &UiKit::AddImage(mark.gameObject(), "ui_card", kAccent, true);
        ui::RectTransform& caption = UiKit::Child(card.gameObject(), "Text");
        caption.Stretch();
        UiKit::AddLabel(caption.gameObject(), name, 24, kDark, ui::TextAlign::Center, ui::TextVAlign::Middle);
        toggle.SetGroup(&group);
        presets.push_back(&toggle);
    }
    // Done after the loop, when all three cards have joined the group, so the group knows the
    // others when Medium is switched on.
    presets[1]->SetIsOn(true);

    Caption(panel, "Slider and fill bar", 474);
    ui::RectTransform& sliderRect = UiKit::Place(panel, "Slider", 32, 518, 496, 48);
    ui::RectTransform& track = UiKit::Place(sliderRect.gameObject(), "Track", 0, 12, 496, 24);
    UiKit::AddImage(track.gameObject(), "ui_slider_track", {1, 1, 1, 1}, true);
    ui::RectTransform& fill = UiKit::Child(track.gameObject(), "Fill");
    fill.anchorMin = {0, 0};
    // Only a starting value: the slider is given this rectangle below and moves its edge from then
    // on.
    fill.anchorMax = {0.5f, 1};
    fill.sizeDelta = {0, 0};
    fill.anchoredPosition = {0, 0};
    UiKit::AddImage(fill.gameObject(), "ui_card", kGreen, true);
    // The fill follows the handle's centre, which runs inside the handle area.
    ui::RectTransform& handleArea = UiKit::Child(sliderRect.gameObject(), "Handle area");
    handleArea.Stretch();
    // Takes 24 off each end, so the 48 wide handle stays inside the slider at both extremes. Its
    // centre runs over 448 units, from 24 to 472; at 18 of 30 it stands at 24 + 0.6 * 448 = 292.8.
    handleArea.sizeDelta = {-48, 0};
    ui::RectTransform& handle = UiKit::Child(handleArea.gameObject(), "Handle", 48, 48);
    UiKit::AddImage(handle.gameObject(), "ui_slider_handle");
    auto& slider = sliderRect.gameObject().AddComponent<ui::Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The range comes before the value, so that 18 is judged against 0 to 30 and not against the
    // slider's starting range.
    slider.SetRange(0, 30);
    slider.SetWholeNumbers(true);
    slider.SetValueWithoutNotify(18);

    ui::RectTransform& bar = UiKit::Place(panel, "Terraforming", 32, 590, 496, 24);
    UiKit::AddImage(bar.gameObject(), "ui_slider_track", {0.35f, 0.4f, 0.5f, 1}, true);
    ui::RectTransform& barFill = UiKit::Child(bar.gameObject(), "Progress");
    barFill.Stretch();
    auto& progress = UiKit::AddImage(barFill.gameObject(), "", {0.98f, 0.75f, 0.3f, 1});
    progress.type = ui::Image::Type::Filled;
    // Must agree with the 65% written in the text under the bar, as nothing links the two.
    progress.fillAmount = 0.65f;
    // With the rectangle stretched, this insets the fill by 6 on each side: 484 by 12 inside the
    // 496 by 24 bar.
    barFill.sizeDelta = {-12, -12};
    UiKit::AddLabel(UiKit::Place(panel, "Progress text", 32, 618, 496, 34).gameObject(),
                    "Terraforming <color=#FFC04D>65%</color>  ·  colonists <b>18</b> / 30", 22, kMuted);

    Caption(panel, "Tweens, a looped sequence, an animator", 666);
    ui::RectTransform& spinner = UiKit::Place(panel, "Spinner", 32, 706, 64, 64);
    // Moving the pivot to the centre makes the icon turn around its own middle. The position then
    // has to name that centre: 32 + 32 = 64 across and 706 + 32 = 738 down, negative because y
    // points up here.
    spinner.pivot = {0.5f, 0.5f};
    spinner.anchoredPosition = {64, -738};
    UiKit::AddImage(spinner.gameObject(), "turn");
    auto spin = ui::Tweens::NewSequence();
    engine::GameObject* spinObject = &spinner.gameObject();
    // A step of 30 degrees every 0.1 seconds makes a full turn in 12 steps, or 1.2 seconds.
    spin->AppendCallback([spinObject] { spinObject->transform().eulerDegrees.z -= 30.0f; });
    spin->AppendInterval(0.1f);
    spin->SetLoops(-1);
    // The sequence repeats without end and its callback holds a plain pointer, so it is tied to
    // the life of the object it turns.
    spin->SetTarget(spinObject, spinObject->LifeToken());

    ui::RectTransform& pulse = UiKit::Place(panel, "Pulse", 120, 706, 64, 64);
    pulse.pivot = {0.5f, 0.5f};
    // The centre again, after the pivot has moved: 120 + 32 = 152 and 706 + 32 = 738.
    pulse.anchoredPosition = {152, -738};
    UiKit::AddImage(pulse.gameObject(), "terraforming");
    // Grows to 1.25 in 0.6 seconds and shrinks back over the next 0.6, so the loop has no jump
    // where it starts again.
    ui::Tweens::Scale(pulse.gameObject(), 1.25f, 0.6f)
        ->SetEase(ui::Ease::InOutSine)
        .SetLoops(-1, ui::Tween::LoopType::Yoyo);

    ui::RectTransform& badge = UiKit::Place(panel, "Badge", 210, 712, 318, 52);
    UiKit::AddImage(badge.gameObject(), "ui_card", {0.3f, 0.78f, 0.5f, 1}, true);
    auto& badgeGroup = badge.gameObject().AddComponent<ui::CanvasGroup>();
    ui::RectTransform& badgeText = UiKit::Child(badge.gameObject(), "Text");
    badgeText.Stretch();
    UiKit::AddLabel(badgeText.gameObject(), "<sprite name=res_food> +12 food", 26, kDark,
                    ui::TextAlign::Center, ui::TextVAlign::Middle);
    auto& animator = badge.gameObject().AddComponent<ui::Animator>();
    // The three states meet without a step in brightness: the fade runs from 0.35 at t = 0, the
    // value of Hidden, to 0.35 + 0.65 = 1 at t = 1, the value of Shown. The callbacks refer to the
    // canvas group, which sits on the same object as the animator.
    animator.AddState({"Hidden", 0, true, [&badgeGroup](float) { badgeGroup.alpha = 0.35f; }, nullptr, ""});
    animator.AddState({"Show", 0.5f, false, [&badgeGroup](float t) { badgeGroup.alpha = 0.35f + 0.65f * t; },
                       nullptr, "Shown"});
    animator.AddState({"Shown", 0, true, [&badgeGroup](float) { badgeGroup.alpha = 1.0f; }, nullptr, ""});
    animator.AddTransition("Hidden", "show", "Show");
    // The trigger is fired last because it needs the states and the transition out of Hidden to
    // exist.
    animator.SetTrigger("show");

    Caption(panel, "Goals: strike-through and inline icons", 790);
    UiKit::AddLabel(UiKit::Place(panel, "Goals", 32, 830, 496, 80).gameObject(),
                    "<color=#8A94A8><s>Build 2 farms <sprite name=building_farm></s></color>\n"
                    "Reach 50 <sprite name=res_food> and 40 <sprite name=res_water>",
                    24);
}

void UiGalleryScene::BuildRichText(engine::GameObject& panel) {
    struct Line {
        const char* language;
        const char* text;
    };
    const Line lines[] = {
        {"English",
         "<color=#7FD1FF>English</color> — Build a farm <sprite name=building_farm> to feed the colony."},
        {"French",
         "<color=#7FD1FF>Français</color> — Construisez une ferme pour nourrir la colonie, déjà à l’œuvre."},
        {"German",
         "<color=#7FD1FF>Deutsch</color> — Die Pumpe <sprite name=building_pump> fördert Wasser für größere "
         "Städte."},
        {"Italian",
         "<color=#7FD1FF>Italiano</color> — Più energia <sprite name=res_energy> significa città più "
         "felici."},
        {"Spanish", "<color=#7FD1FF>Español</color> — ¡Los colonos llegarán mañana! ¿Hay viviendas?"},
        {"Polish",
         "<color=#7FD1FF>Polski</color> — Zbuduj elektrownię, zanim zapadnie zmrok: żółć, źródło, łąka."},
        {"Turkish",
         "<color=#7FD1FF>Türkçe</color> — Işık ve su olmadan koloni büyüyemez; çiftliği genişletin."},
        {"Ukrainian", "<color=#7FD1FF>Українська</color> — Колонія росте: збудуйте ще одну ферму й насос."},
        {"ChineseSimplified",
         "<color=#7FD1FF>简体中文</color> — 殖民地需要更多的水 <sprite name=res_water> 和食物。"},
        {"Japanese", "<color=#7FD1FF>日本語</color> — 新しい入植者が到着しました。住宅を建てましょう。"},
        {"Korean", "<color=#7FD1FF>한국어</color> — 새로운 정착민이 도착했습니다. 집을 지으세요."},
    };
    // One column that stacks everything at its preferred height, so no block can run into another.
    ui::RectTransform& column = UiKit::Place(panel, "Column", 32, 86, 696, 0);
    // The column starts with no height; the layout stacks the labels and the fitter then takes the
    // height they prefer. Its width of 696 is the panel's 760 less a margin of 32 on each side.
    auto& layout = column.gameObject().AddComponent<ui::VerticalLayout>();
    layout.spacing = 8;
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    layout.forceExpandWidth = true;
    column.gameObject().AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::Fit::PreferredSize;
    // Adds a label as the column's next child, so the order of the calls is the order on screen.
    // It answers the label to let a caller chain further settings.
    auto add = [&](const std::string& name, const std::string& text, float size,
                   ui::Color colour = kText) -> ui::Label& {
        return UiKit::AddLabel(UiKit::Child(column.gameObject(), name).gameObject(), text, size, colour);
    };
    // Eleven languages stand in one scene, so each label is given its own instead of relying on a
    // single current language.
    for (const Line& line : lines) add(line.language, line.text, 23).SetLanguage(line.language);

    // A spacer: a single blank in size 8 makes a short empty line in the stack.
    add("Gap", " ", 8);
    add("Caption", "Justified and hyphenated, sizes, small caps, a reveal", 24, kMuted).SetWrap(false);
    ui::Label& justified =
        add("Justified",
            "Die Terraformingstation verwandelt unfruchtbaren Mondboden in landwirtschaftliche "
            "Nutzfläche, sobald Energieversorgung und Wasseraufbereitung zuverlässig funktionieren.",
            23);
    justified.SetAlignment(ui::TextAlign::Justified);
    // Where a word may be broken depends on the language, and this sample is German whatever the
    // interface is set to.
    justified.SetLanguage("German");
    // The last colour tag is left open on purpose, to show how the rest of a text is drawn when
    // nothing closes it.
    add("Sizes",
        "<size=18>small</size> <size=30>large</size> <size=140%>bigger</size> "
        "<smallcaps>Small Caps</smallcaps> <color=#FFC04D>an unclosed colour runs on",
        24);
    // The label holds the whole sentence and shows only its beginning; with spaces counted, 42
    // characters end after "this sen".
    add("Reveal", "Revealed one character at a time: this sentence stops short on purpose.", 23, kMuted)
        .maxVisibleCharacters = 42;
}

void UiGalleryScene::BuildIconsAndList(engine::GameObject& panel) {
    Caption(panel, "The icon atlas", 86);
    ui::RectTransform& gridRect = UiKit::Place(panel, "Icons", 32, 126, 396, 0);
    auto& grid = gridRect.gameObject().AddComponent<ui::GridLayout>();
    grid.cellSize = {58, 58};
    grid.spacing = {10, 10};
    grid.constraint = ui::GridLayout::Constraint::FixedColumnCount;
    // Rows are added as the atlas grows, while the caption below stays at y = 574. Six rows take 6
    // * 58 + 5 * 10 = 398 and end at 524; a seventh would end at 592 and run into it, so there is
    // room for 36 icons.
    grid.constraintCount = 6;
    gridRect.gameObject().AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::Fit::PreferredSize;
    for (const std::string& name : ui::IconAtlas::Shared().Names()) {
        ui::RectTransform& cell = UiKit::Child(gridRect.gameObject(), name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "ui_card" passes, and a name with "ui_" further in does not.
        auto& image = UiKit::AddImage(cell.gameObject(), name, {1, 1, 1, 1}, name.rfind("ui_", 0) == 0);
        image.preserveAspect = true;
    }

    Caption(panel, "A recycled leaderboard of 500 rows", 574);
    ui::RectTransform& viewport = UiKit::Place(panel, "Leaderboard", 32, 614, 396, 276);
    UiKit::AddImage(viewport.gameObject(), "ui_card", {0.16f, 0.2f, 0.27f, 1}, true);
    auto& scroll = viewport.gameObject().AddComponent<ui::ScrollView>();
    ui::RectTransform& content = UiKit::Child(viewport.gameObject(), "Content");
    scroll.content = &content;
    auto& list = viewport.gameObject().AddComponent<ui::RecyclingListView>();
    auto& board = viewport.gameObject().AddComponent<GalleryLeaderboard>();
    // A row and its gap take 48, so the 276 high viewport has room for fewer than six full steps,
    // and a handful of row objects can serve all 500 entries.
    list.rowHeight = 44;
    list.spacing = 4;
    list.paddingTop = 8;
    list.paddingBottom = 8;
    GalleryLeaderboard* models = &board;
    // Builds an empty row; the texts come from updateRow, which finds the cells by position. The
    // order Rank, Alias, Score must therefore be the same in both.
    list.createRow = [](ui::RectTransform& parent) {
        engine::GameObject& row = parent.gameObject().GetScene().CreateObject("Row", &parent.gameObject());
        row.AddComponent<ui::RectTransform>();
        auto add = [&row](const char* name, float x, float w, ui::TextAlign align) {
            engine::GameObject& cell = row.GetScene().CreateObject(name, &row);
            auto& rect = cell.AddComponent<ui::RectTransform>();
            // Each cell is pinned to the row's left edge and stretched over its full height, so x
            // and w alone place it. The last one ends at 270 + 110 = 380, which leaves 16 of the
            // 396 free, as on the left.
            rect.anchorMin = {0, 0};
            rect.anchorMax = {0, 1};
            rect.pivot = {0, 0.5f};
            rect.anchoredPosition = {x, 0};
            rect.sizeDelta = {w, 0};
            UiKit::AddLabel(cell, "", 24, kText, align, ui::TextVAlign::Middle).SetWrap(false);
        };
        add("Rank", 16, 60, ui::TextAlign::Right);
        add("Alias", 96, 170, ui::TextAlign::Left);
        add("Score", 270, 110, ui::TextAlign::Right);
        return &row;
    };
    // Row objects are reused for other entries while scrolling, so the text and colour of each
    // cell are written every time. Setting the highlight only for "You" would leave it on a row
    // that later shows someone else.
    list.updateRow = [models](engine::GameObject& row, int index) {
        const Score& score = models->store.At(index);
        const bool me = score.alias == "You";
        const ui::Color colour = me ? ui::Color{1.0f, 0.82f, 0.4f, 1} : kText;
        const std::string values[] = {std::to_string(score.rank) + ".", score.alias,
                                      std::to_string(score.score)};
        for (std::size_t i = 0; i < row.ChildCount() && i < 3; ++i) {
            if (auto* label = row.Child(i).GetComponent<ui::Label>()) {
                label->SetText(values[i]);
                label->color = i == 0 ? (me ? colour : kMuted) : colour;
            }
        }
    };
    const char* names[] = {"Nova",  "Kepler", "Ada",  "Vostok", "Mira",
                           "Orion", "Tess",   "Juno", "Lyra",   "Atlas"};
    std::vector<Score> scores;
    // Scores fall by 173 a row, which keeps them in rank order and above zero: the last is 98000 -
    // 499 * 173 = 11673. The number in the alias is (i * 7) % 900 + 100, so i = 130 gives "Nova
    // 110". Index 41, rank 42, is the player's own row.
    for (int i = 0; i < 500; ++i) {
        scores.push_back(Score{
            i + 1, i == 41 ? "You" : std::string(names[i % 10]) + " " + std::to_string(100 + i * 7 % 900),
            98000 - i * 173});
    }
    // Bound after both row callbacks are set, so the list can already make and fill rows when
    // Reset delivers the entries. Scrolling comes last because item 38 exists only from then on;
    // the highlighted row is three below it.
    list.Bind(board.store);
    board.store.Reset(std::move(scores));
    list.ScrollToItem(38);
}
