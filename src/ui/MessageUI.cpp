/*
 * Shows one modal dialog that lives across scenes and is made from its template when first needed.
 * Show makes sure of the instance and hands over to Render, which fills in texts, buttons and
 * actions before the dialog appears. A pressed button reaches its action by index through Press,
 * the close button through PressClose. The actions are bound to the scene active when the dialog
 * was rendered and are dropped once it has gone. RegisterTemplate has to run before the first
 * Show, unless an instance already exists.
 */
#include "ui/MessageUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/tween/Easing.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 1000;
constexpr float kMessageWidth = kPanelWidth - 2 * UiStyle::kPadding;
constexpr float kHeaderHeight = 96;
constexpr float kButtonWidth = 260;
// Above every scene's own interface.
constexpr int kSortingOrder = 1000;
// The entrance: the dialog fades in while it settles to its size.
constexpr float kEntranceSeconds = 0.2f;

MessageUI*& Live() {
    static MessageUI* instance = nullptr;
    return instance;
}

// These names must match the triggers BuildAnimator adds.
const char* TriggerOf(MessageUI::Style style) {
    return style == MessageUI::Style::Attention ? "Attention" : "Info";
}

}  // namespace

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::Create(std::string text,
                                                                std::function<void()> callback) {
    return {std::move(text), std::move(callback)};
}

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::CreateOk(std::function<void()> callback) {
    // The caption is translated here, when the definition is made, and does not follow a later
    // change of language.
    return {LanguagesManager::Localize("$General_OK"), std::move(callback)};
}

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::CreateCancel(std::function<void()> callback) {
    return {LanguagesManager::Localize("$General_Cancel"), std::move(callback)};
}

// The same callback serves the OK button and the close button, so closing the dialog counts as
// accepting it. False means that no dialog could be shown and the callback will not run.
bool MessageUI::ShowInfo(const std::string& message, ui::TextAlign alignment, std::function<void()> onOk,
                         bool showClose) {
    return Show(message, Style::Info, alignment, showClose, {ButtonDefinition::CreateOk(onOk)}, onOk);
}

bool MessageUI::ShowAttention(const std::string& message, ui::TextAlign alignment, std::function<void()> onOk,
                              bool showClose) {
    return Show(message, Style::Attention, alignment, showClose, {ButtonDefinition::CreateOk(onOk)}, onOk);
}

bool MessageUI::Show(const std::string& message, Style style, ui::TextAlign alignment, bool showClose,
                     std::vector<ButtonDefinition> buttons, std::function<void()> onCloseButton) {
    if (!EnsureInstance()) return false;
    Live()->Render(message, style, alignment, showClose, std::move(buttons), std::move(onCloseButton));
    return true;
}

MessageUI* MessageUI::Instance() { return Live(); }

// False as well while no dialog has been created yet.
bool MessageUI::IsShown() { return Live() && Live()->gameObject().ActiveSelf(); }

void MessageUI::RegisterTemplate() {
    engine::ObjectTemplates::Register(TEMPLATE_NAME,
                                      [](engine::GameObject& object) { object.AddComponent<MessageUI>(); });
}

bool MessageUI::EnsureInstance() {
    if (Live()) return true;
    if (!engine::ObjectTemplates::Has(TEMPLATE_NAME)) {
        engine::Log::Error(std::string("[MessageUI] The dialog template \"") + TEMPLATE_NAME +
                           "\" is missing: no dialog can be shown");
        return false;
    }
    engine::GameObject& object = engine::Instantiate(TEMPLATE_NAME);
    // A template without the component gets it here. Awake is what fills Live, so the result below
    // tells whether it has taken the place.
    if (!object.GetComponent<MessageUI>()) object.AddComponent<MessageUI>();
    return Live() != nullptr;
}

// The first instance keeps the place. A later one marks itself as a duplicate and destroys its
// object before it builds or registers anything.
void MessageUI::Awake() {
    if (Live() && Live() != this) {
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    Live() = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // A template that has set its own message text keeps its look; the default one is built only
    // without it. This must come before the close button is wired, since the default look creates
    // that button.
    if (!messageText) BuildDefaultLook();
    if (ui::Button* close = closeButton.Get()) (void)close->onClick.Add([this] { PressClose(); });
    gameObject().SetActive(false);
}

void MessageUI::OnDestroy() {
    if (!_duplicate && Live() == this) Live() = nullptr;
    // The marker lives in the scene that gave the actions, not under the dialog, so it has to be
    // destroyed separately.
    if (_owner) engine::Destroy(*_owner);
}

void MessageUI::BuildDefaultLook() {
    engine::GameObject& root = gameObject();
    if (!ui::RectTransform::Of(root)) root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    // BuildAnimator fetches this group to fade the dialog, so it must be added before that call.
    root.AddComponent<ui::CanvasGroup>();
    UiKit::Shade(root);
    // The height of 400 is only a start: Render sets it anew for each message.
    ui::RectTransform& panel = UiKit::Child(root, "Dialog", kPanelWidth, 400);
    panel.AnchorAt({0.5f, 0.5f});
    UiKit::AddImage(panel.gameObject(), UiStyle::kPanelSprite, ui::Color::White(), true);
    headerText = UiKit::AddLabel(
        UiKit::Place(panel.gameObject(), "Header", UiStyle::kPadding, 24, kMessageWidth - 80, 52)
            .gameObject(),
        "", UiStyle::kTitleSize);
    headerText->SetWrap(false);
    messageText = UiKit::AddLabel(
        UiKit::Place(panel.gameObject(), "Message", UiStyle::kPadding, kHeaderHeight, kMessageWidth, 100)
            .gameObject(),
        "", UiStyle::kBodySize);
    // The row of buttons hangs from the bottom of the panel, centred.
    ui::RectTransform& row = UiKit::Child(panel.gameObject(), "Buttons", kMessageWidth, UiStyle::kTouchSize);
    row.anchorMin = row.anchorMax = {0.5f, 0};
    row.pivot = {0.5f, 0};
    row.anchoredPosition = {0, UiStyle::kPadding};
    auto& layout = row.gameObject().AddComponent<ui::HorizontalLayout>();
    layout.spacing = UiStyle::kSpacing * 2;
    layout.childAlignment = ui::LayoutGroup::Alignment::MiddleCenter;
    buttonContainer = row;
    ui::Button& close = UiKit::Button(panel.gameObject(), "Close Dialog", "\xC3\x97", UiStyle::kTouchSize);
    ui::RectTransform& closeRect = *ui::RectTransform::Of(close.gameObject());
    // Anchors and pivot all sit in the panel's top right corner, so the offset below moves the
    // button inward and it stays there as the panel grows.
    closeRect.anchorMin = closeRect.anchorMax = closeRect.pivot = {1, 1};
    closeRect.anchoredPosition = {-16, -16};
    if (ui::Label* caption = UiKit::ButtonLabel(close)) caption->SetFontSize(UiStyle::kTitleSize);
    closeButton = close;
    BuildAnimator(panel.gameObject());
}

void MessageUI::BuildAnimator(engine::GameObject& panel) {
    auto& states = gameObject().AddComponent<ui::Animator>();
    // A dialog also appears while the game stands still.
    states.useUnscaledTime = true;
    ui::CanvasGroup* group = gameObject().GetComponent<ui::CanvasGroup>();
    // The panel is held through a reference so that the pose can tell when it has gone and leave
    // the scale alone.
    engine::Ref<engine::GameObject> frame(panel);
    // Both entrances fade the dialog in; an information grows into place, an attention settles from
    // a little larger, as if set down with a thump.
    auto entrance = [group, frame](float from) {
        return [group, frame, from](float t) {
            // The fade runs half as fast again as the scaling: it is complete at t = 2/3, and the
            // min holds it there.
            if (group) group->alpha = ui::Easing::Evaluate(ui::Ease::OutQuad, std::min(1.0f, t * 1.5f));
            if (!frame) return;
            // The scale runs from the given start to 1. OutBack overshoots before it settles, so a
            // start of 0.9 passes a little above 1 and a start of 1.08 a little below.
            const float scale = from + (1.0f - from) * ui::Easing::Evaluate(ui::Ease::OutBack, t);
            frame->transform().scale = {scale, scale, 1.0f};
        };
    };
    // With a start of 1 the scale stays 1, so the idle pose leaves the panel at its full size.
    states.AddState({"Idle", 0, false, entrance(1.0f), {}, {}});
    states.AddState({"Info", kEntranceSeconds, false, entrance(0.9f), {}, {}});
    states.AddState({"Attention", kEntranceSeconds, false, entrance(1.08f), {}, {}});
    states.AddTransition("", "Info", "Info");
    states.AddTransition("", "Attention", "Attention");
    animator = states;
}

// Ties the actions to the active scene by an inactive marker object in it. When that scene is
// unloaded the marker goes too, and ActionsLive sees it by the empty reference.
void MessageUI::TakeOwner() {
    engine::Scene& active = engine::SceneManager::Active();
    // A marker in the active scene is used again; one left in another scene is destroyed before a
    // new one is made.
    if (_owner && &_owner->GetScene() == &active) return;
    if (_owner) engine::Destroy(*_owner);
    engine::GameObject& marker = active.CreateObject("Dialog Actions");
    marker.SetActive(false);
    _owner = marker;
}

// Has to be asked before a stored action is read. On false it has also emptied the actions, which
// frees whatever they captured.
bool MessageUI::ActionsLive() {
    if (_owner && !_owner->IsDestroying()) return true;
    // The scene that gave them has gone, and what they would reach with it.
    _actions.clear();
    _onCloseAction = nullptr;
    return false;
}

// Runs the button's action and then hides the dialog, unless the action has shown another one.
// With the count at 4, a new dialog raises it to 5 and stays visible; otherwise it is still 4 and
// the dialog closes. An index past the list, or actions already dropped, just closes it.
void MessageUI::Press(std::size_t index) {
    const std::uint64_t pressed = _shownCount;
    // A copy: the action may show the next dialog, which replaces this one's actions.
    std::function<void()> action = ActionsLive() && index < _actions.size() ? _actions[index] : nullptr;
    if (action) action();
    if (_shownCount == pressed) Hide();
}

// Hides before it runs the action, the reverse of Press, so a dialog the action shows is left
// standing without comparing counts. The action is copied because that dialog may replace the
// stored one.
void MessageUI::PressClose() {
    std::function<void()> action = ActionsLive() ? _onCloseAction : nullptr;
    Hide();
    if (action) action();
}

void MessageUI::Render(const std::string& message, Style style, ui::TextAlign alignment, bool showClose,
                       std::vector<ButtonDefinition> buttons, std::function<void()> onCloseButton) {
    // This is the change Press looks for to tell that its action has shown another dialog.
    ++_shownCount;
    // The marker must be in place before new actions are stored, or ActionsLive would drop them at
    // the first press.
    TakeOwner();
    _style = style;
    if (ui::Label* header = headerText.Get()) {
        const std::string key = style == Style::Attention ? "$General_Attention" : "$General_Information";
        UiKit::SetText(*header, "<b>" + LanguagesManager::Localize(key) + "</b>");
        header->color = style == Style::Attention ? UiStyle::kWarning : UiStyle::kText;
    }
    float messageHeight = 100;
    if (ui::Label* text = messageText.Get()) {
        text->SetAlignment(alignment);
        UiKit::SetText(*text, message);
        // A short message still gets a height of 60, and the panel is sized from this value.
        messageHeight = std::max(60.0f, text->GetPreferredSize(kMessageWidth).y);
        ui::RectTransform::Of(text->gameObject())->sizeDelta = {kMessageWidth, messageHeight};
    }
    // The panel grows with its message, up to most of the screen.
    if (ui::RectTransform* panel =
            messageText ? ui::RectTransform::Of(*messageText->gameObject().Parent()) : nullptr) {
        const float height = kHeaderHeight + messageHeight + 40 + UiStyle::kTouchSize + UiStyle::kPadding;
        // The panel is the direct parent of the message text, so a template with its own look must
        // nest them that way. Its height stops at 1000 however long the message is.
        panel->sizeDelta = {kPanelWidth, std::min(height, 1000.0f)};
    }

    if (ui::Button* close = closeButton.Get()) {
        close->gameObject().SetActive(showClose);
        // Without the close button the earlier extra action may stay: no one can press it.
        if (showClose) _onCloseAction = std::move(onCloseButton);
    }

    // Cleared even when there is no button row, so that an old index cannot run an earlier
    // dialog's action.
    _actions.clear();
    if (ui::RectTransform* container = buttonContainer.Get()) {
        // The pressed button may be among them: it is only freed at the end of the frame.
        for (engine::GameObject* child : container->gameObject().Children()) {
            // Hidden at once, since the old buttons would otherwise stand beside the new ones
            // until they are freed.
            child->SetActive(false);
            engine::Destroy(*child);
        }
        for (ButtonDefinition& definition : buttons) {
            // Taken before the action is added, so button 0 runs the first entry. The button holds
            // the index and not the callback, which lets ActionsLive drop the callbacks while the
            // buttons remain.
            const std::size_t index = _actions.size();
            ui::Button& button =
                UiKit::Button(container->gameObject(), "Dialog Button " + std::to_string(index),
                              definition.Text, kButtonWidth);
            button.gameObject().AddComponent<ui::LayoutElement>().preferredWidth = kButtonWidth;
            (void)button.onClick.Add([this, index] { Press(index); });
            _actions.push_back(std::move(definition.Callback));
        }
    }
    gameObject().SetActive(true);
    if (ui::Animator* states = animator.Get()) {
        // A trigger left from an earlier showing could otherwise start the wrong entrance.
        states->ResetTrigger("Info");
        states->ResetTrigger("Attention");
        states->SetTrigger(TriggerOf(style));
        // The entrance starts from its first pose in the very frame the dialog appears.
        states->Advance(0);
    }
}

// The object and its stored actions remain, and the next Render fills the same dialog again.
void MessageUI::Hide() { gameObject().SetActive(false); }
