// The menu's four panels: missions, sandbox, survivor and settings.
#include "audio/AudioManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "frontend/LeaderboardListAdapter.h"
#include "frontend/LoadingSpinnerUI.h"
#include "frontend/MenuManager.h"
#include "frontend/SandboxPresetUI.h"
#include "frontend/SandboxUI.h"
#include "frontend/SettingsLanguageUI.h"
#include "frontend/SettingsUI.h"
#include "frontend/SurvivorUI.h"
#include "frontend/screens/FrontendKit.h"
#include "frontend/screens/FrontendTemplates.h"
#include "frontend/screens/MenuScreen.h"
#include "frontend/screens/ToggleMarkUI.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/ModePresets.h"
#include "session/SessionRecords.h"
#include "text/Languages.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr float kPad = UiStyle::kPadding;
// Coordinates run downwards from the panel's top, so this puts the foot of a button row exactly
// one padding above the panel's lower edge. Both rows in ModeButtons use it.
constexpr float kButtonsY = MenuScreen::PANEL_HEIGHT - UiStyle::kPadding - UiStyle::kTouchSize;

// Each language by its own name, in the order of the list.
struct LanguageEntry {
    int language;
    const char* name;
    const char* font;  // the renderer's language for the name's glyphs
};
// SettingsPanel makes one card for each entry, so the order here is the order on screen and in
// settingsLanguageUIs. The font name also ends the card's object name, as in "Language French", so
// it must stay unique for scripts to find the right card.
const LanguageEntry kLanguages[] = {
    {Languages::English, "English", "English"},
    {Languages::French, "Français", "French"},
    {Languages::German, "Deutsch", "German"},
    {Languages::Italian, "Italiano", "Italian"},
    {Languages::Spanish, "Español", "Spanish"},
    {Languages::Polish, "Polski", "Polish"},
    {Languages::Turkish, "Türkçe", "Turkish"},
    {Languages::Ukrainian, "Українська", "Ukrainian"},
    {Languages::ChineseSimplified, "简体中文", "ChineseSimplified"},
    {Languages::Japanese, "日本語", "Japanese"},
    {Languages::Korean, "한국어", "Korean"},
};

// The continue and new-game buttons of a mode panel: both, or new game alone.
void ModeButtons(engine::GameObject& panel, ModePanelUI& mode, const std::string& prefix) {
    // This row and the single-button row below take the same rectangle, so one of the two has to
    // be inactive at a time or their buttons would overlap.
    ui::RectTransform& both = UiKit::Place(panel, prefix + " Both Buttons", kPad, kButtonsY,
                                           MenuScreen::COLUMN_WIDTH, UiStyle::kTouchSize);
    // The gap between the halves is 20: (700 - 20) / 2 = 340, so the second button starts at 360
    // and ends at 700, level with the column's edge.
    const float half = (MenuScreen::COLUMN_WIDTH - 20) / 2;
    mode.continueButton = FrontendKit::KeyedButton(both.gameObject(), prefix + " Continue",
                                                   "$Menu_Button_Continue", 0, 0, half);
    // Both new-game buttons go into one list, so the mode's code can treat them alike whichever
    // row is showing. The names differ because a script finds a button by its name.
    mode.newGameButtons.push_back(FrontendKit::KeyedButton(both.gameObject(), prefix + " New Game Again",
                                                           "$Menu_Button_NewGame", half + 20, 0, half));
    ui::RectTransform& single = UiKit::Place(panel, prefix + " Single Button", kPad, kButtonsY,
                                             MenuScreen::COLUMN_WIDTH, UiStyle::kTouchSize);
    mode.newGameButtons.push_back(FrontendKit::KeyedButton(
        single.gameObject(), prefix + " New Game", "$Menu_Button_NewGame", 0, 0, MenuScreen::COLUMN_WIDTH));
    mode.bothButtonsPanel = both.gameObject();
    mode.singleButtonPanel = single.gameObject();
    // A panel starts with new game alone. The two objects stored above let the mode swap the rows
    // later.
    both.gameObject().SetActive(false);
}

}  // namespace

// Lays out empty containers and hands them to the menu: the row for the set tabs, the grid for the
// level buttons and the holder around that grid. No tab or mission button is made here.
engine::GameObject& MenuScreen::MissionsPanel(engine::GameObject& area, MenuManager& menu) {
    engine::GameObject& panel = PanelFrame(area, "Missions Panel", "$Menu_Missions_Title");
    ui::RectTransform& tabs =
        UiKit::Place(panel, "Mission Sets", kPad, 92, PANEL_WIDTH - 2 * kPad, UiStyle::kTouchSize);
    auto& row = tabs.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = 16;
    // The group sits on the row itself, so tabs added under categoriesRoot find it on their
    // parent.
    tabs.gameObject().AddComponent<ui::ToggleGroup>();
    menu.categoriesRoot = tabs;

    // The grid is wrapped in a holder so that the whole block can be hidden while the tabs stay.
    // It spans 194 to 618 of the panel's 660 units.
    ui::RectTransform& holder = UiKit::Place(panel, "Missions", kPad, 194, PANEL_WIDTH - 2 * kPad, 424);
    ui::RectTransform& grid = UiKit::Fill(holder.gameObject(), "Mission Grid");
    auto& layout = grid.gameObject().AddComponent<ui::GridLayout>();
    layout.cellSize = {FrontendTemplates::LEVEL_BUTTON_WIDTH, FrontendTemplates::LEVEL_BUTTON_HEIGHT};
    layout.spacing = {28, 24};
    // The column count is fixed and the rows follow from the number of buttons: with three
    // columns, a seventh mission opens the third row.
    layout.constraint = ui::GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    menu.levelsRoot = grid;
    menu.missionsButtonHolder = holder.gameObject();
    // Nothing has filled the grid yet, so the holder starts hidden; the menu has its reference for
    // showing it.
    holder.gameObject().SetActive(false);
    return panel;
}

// Fills the leaderboard references of a mode that already exists, so the caller adds its component
// to the panel first. The prefix keeps the object names of the two modes apart, for example
// "Sandbox Friends Only" and "Survivor Friends Only".
void MenuScreen::LeaderboardColumn(engine::GameObject& panel, ModePanelUI& mode, const char* prefix) {
    const std::string name(prefix);
    const float x = RIGHT_COLUMN;
    // What is left between the right column and the panel's padding: 1560 - 800 = 760, less kPad.
    const float width = PANEL_WIDTH - RIGHT_COLUMN - kPad;
    ui::Label& title = FrontendKit::KeyedText(panel, name + " Leaderboard Title", "$Menu_Leaderboard_Title",
                                              x, 22, width - 100, 48, UiStyle::kTitleSize);
    FrontendKit::Bold(title);
    mode.leaderboardNameText = FrontendKit::Text(panel, name + " Leaderboard Name", x, 72, width - 100, 36,
                                                 UiStyle::kCaptionSize, UiStyle::kMuted);
    // The switch gives up a touch size and 16 more units of width, which leaves a gap of 16 before
    // the info button at the column's right end.
    ui::Toggle& friends = FrontendKit::Switch(panel, name + " Friends Only", "$Menu_Leaderboard_FriendsOnly",
                                              x, 116, width - UiStyle::kTouchSize - 16);
    mode.friendsOnlyToggle = friends;
    // Switch returns the toggle and not the row around it, so the row is reached through the
    // toggle's parent. This depends on the toggle being a direct child of that row.
    mode.friendsOnlyRow = friends.gameObject().Parent();
    ui::Button& info = FrontendKit::IconButton(panel, name + " Leaderboard Info", "ui_info",
                                               PANEL_WIDTH - kPad - UiStyle::kTouchSize, 116);
    mode.infoButton = info;
    mode.leaderboardsInfo = info.gameObject();

    // The board and the sign-in hint further down share this rectangle. They are two separate
    // objects, so the mode can show one in place of the other.
    ui::RectTransform& board = UiKit::Place(panel, name + " Leaderboard", x, 204, width, 424);
    UiKit::AddImage(board.gameObject(), "ui_card", ui::Color{0.12f, 0.15f, 0.21f, 1}, true);
    ui::RectTransform& view = UiKit::Fill(board.gameObject(), "View");
    view.pivot = {0.5f, 0.5f};
    // With the rectangle stretched over the board and its pivot in the middle, a size of -16
    // insets the list by 8 units on each side and keeps the card's border visible.
    view.sizeDelta = {-16, -16};
    auto& scroll = view.gameObject().AddComponent<ui::ScrollView>();
    scroll.content = UiKit::Child(view.gameObject(), "Content");
    auto& list = view.gameObject().AddComponent<ui::RecyclingListView>();
    // The list works with one fixed row height, so this has to agree with the height of the row
    // template given to the adapter below.
    list.rowHeight = FrontendTemplates::ROW_HEIGHT;
    list.spacing = 4;
    auto& adapter = view.gameObject().AddComponent<LeaderboardListAdapter>();
    adapter.rowTemplate = FrontendTemplates::LEADERBOARD_ROW;
    mode.leaderboardListAdapter = adapter;
    // The spinner is a child of the board and not of the scrolled content, so it stays in the
    // middle while rows move, and it disappears together with the board. Its image takes no taps,
    // which leaves the list under it usable.
    ui::RectTransform& spinner = UiKit::Child(board.gameObject(), "Spinner", 80, 80);
    FrontendKit::Centre(spinner);
    UiKit::AddImage(spinner.gameObject(), "turn").raycastTarget = false;
    mode.loadingSpinnerUI = spinner.gameObject().AddComponent<LoadingSpinnerUI>();
    spinner.gameObject().SetActive(false);
    mode.leaderboardPanel = board.gameObject();

    engine::GameObject& hint = UiKit::Place(panel, name + " Not Signed In", x, 204, width, 424).gameObject();
    UiKit::AddImage(hint, "ui_card", ui::Color{0.12f, 0.15f, 0.21f, 1}, true);
    FrontendKit::KeyedText(hint, "Text", "$Menu_Leaderboard_SignIn", 32, 0, width - 64, 424,
                           UiStyle::kBodySize, UiStyle::kMuted, ui::TextAlign::Center,
                           ui::TextVAlign::Middle);
    mode.notSignedInPanel = hint;
    // The board is the side shown at first; the mode swaps the two through leaderboardPanel and
    // notSignedInPanel.
    hint.SetActive(false);
}

// The component is added before anything else because ModeButtons and LeaderboardColumn, called at
// the end, write their buttons and labels into it.
engine::GameObject& MenuScreen::SandboxPanel(engine::GameObject& area, MenuManager& menu,
                                             SessionRecords& records) {
    engine::GameObject& panel = PanelFrame(area, "Sandbox Panel", "$Menu_Sandbox_Title");
    auto& sandbox = panel.AddComponent<SandboxUI>();
    sandbox.menuManager = menu;
    menu.sandboxUI = sandbox;
    // These are plain pointers into the caller's records, not copies: the panel works on the same
    // state and settings, and the records must outlive it.
    sandbox.state = &records.sandboxState;
    sandbox.settings = &records.sandbox;
    // Without a catalogue the panel is still built; its mission and Mars mission set are then left
    // as the component created them.
    if (const EntitiesDatabase* db = records.entitiesDatabase) {
        sandbox.mission = db->sandboxModeMission;
        sandbox.marsMissionSet = db->GetMissionSetFromName("$MissionSet_Mars");
    }
    FrontendKit::KeyedText(panel, "Description", "$Menu_Sandbox_Description", kPad, 80, COLUMN_WIDTH, 96,
                           UiStyle::kCaptionSize, UiStyle::kMuted);
    FrontendKit::KeyedText(panel, "Map Size", "$Menu_Sandbox_MapSize", kPad, 186, COLUMN_WIDTH, 36,
                           UiStyle::kCaptionSize);
    ui::RectTransform& cards = UiKit::Place(panel, "Presets", kPad, 230, COLUMN_WIDTH, 300);
    auto& group = cards.gameObject().AddComponent<ui::ToggleGroup>();
    sandbox.mapPresetToggleGroup = group;
    sandbox.cardTextSize = UiStyle::kBodySize;
    sandbox.startedCardTextSize = UiStyle::kBodySize + 2;
    // Three cards and two gaps of 16 fill the column: (700 - 32) / 3 is about 222.7, so the cards
    // start at 0, 238.7 and 477.3 and the last ends at 700.
    const float cardWidth = (COLUMN_WIDTH - 2 * 16) / 3;
    const char* const names[] = {"Preset Small", "Preset Medium", "Preset Big"};
    // Runs parallel to names: the card at index i is stored in the slot at index i, so a change to
    // the order of one array must be made in the other too.
    engine::Ref<SandboxPresetUI>* slots[] = {&sandbox.smallPreset, &sandbox.mediumPreset, &sandbox.bigPreset};
    for (int i = 0; i < 3; ++i) {
        ui::Toggle& toggle = FrontendKit::Card(cards.gameObject(), names[i],
                                               static_cast<float>(i) * (cardWidth + 16), 0, cardWidth, 300);
        // Joining one group makes the three cards exclusive: turning one on turns the others off.
        toggle.SetGroup(&group);
        engine::GameObject& card = toggle.gameObject();
        auto& preset = card.AddComponent<SandboxPresetUI>();
        preset.toggle = toggle;
        preset.mapSize = FrontendKit::Text(card, "Size", 12, 24, cardWidth - 24, 96, 21, UiStyle::kText,
                                           ui::TextAlign::Center);
        preset.turnsCount = FrontendKit::Text(card, "Days", 12, 128, cardWidth - 24, 80, 21, UiStyle::kMuted,
                                              ui::TextAlign::Center);
        ui::RectTransform& colonists = UiKit::Place(card, "Colonists", 12, 220, cardWidth - 24, 56);
        // Icon and count are set around the middle of the row, about 99.3: the icon covers 35.3 to
        // 83.3 and the number starts at 99.3, 16 units later. The image ignores taps so that they
        // reach the card.
        UiKit::AddImage(
            UiKit::Place(colonists.gameObject(), "Icon", (cardWidth - 24) / 2 - 64, 4, 48, 48).gameObject(),
            SpriteAtlasMapping::GetIcon(Game::Resource::Workers))
            .raycastTarget = false;
        preset.colonistsCount = FrontendKit::Text(colonists.gameObject(), "Count", (cardWidth - 24) / 2, 0,
                                                  120, 56, UiStyle::kBodySize, UiStyle::kText,
                                                  ui::TextAlign::Left, ui::TextVAlign::Middle);
        // The colonists row starts hidden and is kept in the preset, which can show it once there
        // is a number to give.
        colonists.gameObject().SetActive(false);
        preset.colonists = colonists.gameObject();
        *slots[i] = preset;
    }
    ModeButtons(panel, sandbox, "Sandbox");
    LeaderboardColumn(panel, sandbox, "Sandbox");
    return panel;
}

// Follows the same order as SandboxPanel: component first, then pointers into the records, which
// must outlive the panel, then the shared buttons and leaderboard. It has no cards to choose from,
// so the preset's facts are written once as fixed text.
engine::GameObject& MenuScreen::SurvivorPanel(engine::GameObject& area, MenuManager& menu,
                                              SessionRecords& records) {
    engine::GameObject& panel = PanelFrame(area, "Survivor Panel", "$Menu_Survivor_Title");
    auto& survivor = panel.AddComponent<SurvivorUI>();
    survivor.menuManager = menu;
    menu.survivorUI = survivor;
    survivor.state = &records.survivorState;
    survivor.settings = &records.survivor;
    if (const EntitiesDatabase* db = records.entitiesDatabase) {
        survivor.mission = db->survivorModeMission;
        survivor.marsMissionSet = db->GetMissionSetFromName("$MissionSet_Mars");
    }
    FrontendKit::KeyedText(panel, "Description", "$Menu_Survivor_Description", kPad, 80, COLUMN_WIDTH, 160,
                           UiStyle::kCaptionSize, UiStyle::kMuted);
    // The one preset's facts.
    const ModePresets::Preset preset = ModePresets::Survivor(ModePresets::SURVIVOR_DEFAULT);
    ui::RectTransform& facts = UiKit::Place(panel, "Preset", kPad, 262, COLUMN_WIDTH, 150);
    UiKit::AddImage(facts.gameObject(), "ui_card", ui::Color{0.2f, 0.25f, 0.33f, 1}, true).raycastTarget =
        false;
    UiKit::AddImage(UiKit::Place(facts.gameObject(), "Icon", 28, 35, 80, 80).gameObject(),
                    SpriteAtlasMapping::GetIcon(Game::Resource::Workers))
        .raycastTarget = false;
    // The icon takes the first 140 units and two equal columns share the rest: (700 - 140) / 2 =
    // 280, so size starts at 140, days at 420, and the second column ends at 700.
    const float column = (COLUMN_WIDTH - 140) / 2;
    FrontendKit::KeyedText(facts.gameObject(), "Size Caption", "$Menu_Sandbox_MapSize", 140, 28, column, 36,
                           UiStyle::kCaptionSize, UiStyle::kMuted);
    FrontendKit::Text(facts.gameObject(), "Size", 140, 66, column, 56, UiStyle::kTitleSize + 6)
        .SetText(std::to_string(preset.width.min) + "x" + std::to_string(preset.height.max));
    FrontendKit::KeyedText(facts.gameObject(), "Days Caption", "$Menu_Sandbox_TurnsCount", 140 + column, 28,
                           column, 36, UiStyle::kCaptionSize, UiStyle::kMuted);
    FrontendKit::Text(facts.gameObject(), "Days", 140 + column, 66, column, 56, UiStyle::kTitleSize + 6)
        .SetText(std::to_string(preset.turnsCount));
    // Created without text. The label keeps its place between the facts and the buttons, and the
    // mode fills it through this reference.
    survivor.restoreInfo =
        FrontendKit::Text(panel, "Saved Game", kPad, 440, COLUMN_WIDTH, 64, UiStyle::kTitleSize,
                          UiStyle::kText, engine::ui::TextAlign::Center);
    ModeButtons(panel, survivor, "Survivor");
    LeaderboardColumn(panel, survivor, "Survivor");
    return panel;
}

engine::GameObject& MenuScreen::SettingsPanel(engine::GameObject& area) {
    engine::GameObject& panel = PanelFrame(area, "Settings Panel", "$Menu_Settings_Title");
    auto& settings = panel.AddComponent<SettingsUI>();
    // The audio manager is looked up at each call and not captured here, so the panel can be built
    // before there is one; without one the call does nothing.
    settings.playSceneMusic = [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioManager::AudioEvent::MUSIC_Menu);
    };
    float y = 96;
    // Hands out the top of the next switch and moves on by 84, so the six switches stand at 96,
    // 180, 264, 348, 432 and 516. Their order on screen is the order of the calls, and a seventh
    // would start at 600 of the panel's 660.
    auto next = [&y] {
        const float at = y;
        y += 84;
        return at;
    };
    settings.soundsToggle =
        FrontendKit::Switch(panel, "Sound Effects", "$Menu_Settings_Sounds", kPad, next(), COLUMN_WIDTH);
    settings.musicToggle =
        FrontendKit::Switch(panel, "Music", "$Menu_Settings_Music", kPad, next(), COLUMN_WIDTH);
    settings.chromaticToggle = FrontendKit::Switch(panel, "Chromatic Aberration", "$Menu_Settings_Chromatic",
                                                   kPad, next(), COLUMN_WIDTH);
    settings.distortionToggle = FrontendKit::Switch(panel, "Lens Distortion", "$Menu_Settings_Distortion",
                                                    kPad, next(), COLUMN_WIDTH);
    ui::Toggle& bloom =
        FrontendKit::Switch(panel, "Bloom", "$Menu_Settings_Bloom", kPad, next(), COLUMN_WIDTH);
    // The bloom toggle is not stored in the component as the others are, so its saved value is
    // loaded here, on when nothing was saved. Setting it without notice, and before the listener
    // is added, keeps loading from counting as a change by the player.
    bloom.SetIsOnWithoutNotify(engine::Preferences::GetBool(SettingsUI::BLOOM_TOGGLED, true));
    SettingsUI* owner = &settings;
    // The listener keeps a bare pointer to the component. The toggle lives under the panel that
    // carries the component, so the two belong to one object tree.
    bloom.onValueChanged.Add([owner](bool on) { owner->ToggleBloom(on); });
    settings.sendCrashesToggle = FrontendKit::Switch(panel, "Crash Reports", "$Menu_Settings_CrashReports",
                                                     kPad, next(), COLUMN_WIDTH);

    const float width = PANEL_WIDTH - RIGHT_COLUMN - kPad;
    ui::Label& caption =
        FrontendKit::KeyedText(panel, "Language Caption", "$Menu_Settings_Language", RIGHT_COLUMN, 96, width,
                               44, UiStyle::kCaptionSize, UiStyle::kMuted);
    caption.SetWrap(false);
    // Ends at 148 + 480 = 628, the same lower edge as the leaderboards of the mode panels (204 +
    // 424).
    ui::RectTransform& view = UiKit::Place(panel, "Languages", RIGHT_COLUMN, 148, width, 480);
    UiKit::AddImage(view.gameObject(), "ui_card", ui::Color{0.12f, 0.15f, 0.21f, 1}, true);
    auto& scroll = view.gameObject().AddComponent<ui::ScrollView>();
    ui::RectTransform& content = UiKit::Child(view.gameObject(), "Content");
    // The content is tied to the top edge and takes the view's full width, with its pivot at the
    // top, so it grows downwards as cards are added and the first language stays in place.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& column = content.gameObject().AddComponent<ui::VerticalLayout>();
    column.spacing = 6;
    column.padding = {12, 12, 12, 12};
    // The layout sets the size and place of each card, so the zero position passed to Card below
    // does not matter. Heights come from each card's LayoutElement.
    column.controlChildWidth = column.controlChildHeight = true;
    column.forceExpandWidth = true;
    // Without the fitter the content would keep its height of 0 and there would be nothing to
    // scroll. Eleven cards give eleven touch sizes, plus ten gaps of 6 and 24 of padding.
    content.gameObject().AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::Fit::PreferredSize;
    auto& group = content.gameObject().AddComponent<ui::ToggleGroup>();
    // Lets the group stand with no card on, which is how the cards can be before a language is
    // marked or while the mark moves from one to another.
    group.allowSwitchOff = true;
    scroll.content = content;
    settings.scrollRect = scroll;
    for (const LanguageEntry& entry : kLanguages) {
        ui::Toggle& toggle = FrontendKit::Card(content.gameObject(), std::string("Language ") + entry.font, 0,
                                               0, width - 24, UiStyle::kTouchSize);
        toggle.gameObject().AddComponent<ui::LayoutElement>().preferredHeight = UiStyle::kTouchSize;
        toggle.SetGroup(&group);
        ui::Label& name = UiKit::AddLabel(
            UiKit::Place(toggle.gameObject(), "Name", 24, 0, width - 140, UiStyle::kTouchSize).gameObject(),
            entry.name, UiStyle::kBodySize, UiStyle::kText, ui::TextAlign::Left, ui::TextVAlign::Middle);
        // The names are fixed text, not translation keys, and each asks for its own glyphs, so
        // "日本語" can be drawn whatever language the game is in.
        name.SetLanguage(entry.font);
        // A card is width - 24 wide, so the mark, 48 wide, ends 24 units inside its right edge.
        // The name stops 20 units before the mark.
        ui::RectTransform& check =
            UiKit::Place(toggle.gameObject(), "Chosen Mark", width - 24 - 72, 12, 48, 48);
        UiKit::AddImage(check.gameObject(), "ui_check").raycastTarget = false;
        auto& language = toggle.gameObject().AddComponent<SettingsLanguageUI>();
        language.rt = ui::RectTransform::Of(toggle.gameObject());
        language.settingsUI = settings;
        language.toggle = toggle;
        language.language = entry.language;
        settings.settingsLanguageUIs.push_back(language);
        // The check shows while the entry is on.
        check.gameObject().AddComponent<ToggleMarkUI>().toggle = toggle;
    }
    return panel;
}
