#include "ui/MessageUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "text/HyphenationHook.h"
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

MessageUI*& Live() {
    static MessageUI* instance = nullptr;
    return instance;
}

void FollowLanguage(ui::Label& label) {
    const std::string& language = HyphenationHook::Current();
    if (!language.empty() && label.Settings().language != language) label.SetLanguage(language);
}

}  // namespace

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::Create(std::string text,
                                                                std::function<void()> callback) {
    return {std::move(text), std::move(callback)};
}

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::CreateOk(std::function<void()> callback) {
    return {LanguagesManager::Localize("$General_OK"), std::move(callback)};
}

MessageUI::ButtonDefinition MessageUI::ButtonDefinition::CreateCancel(std::function<void()> callback) {
    return {LanguagesManager::Localize("$General_Cancel"), std::move(callback)};
}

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
    if (!object.GetComponent<MessageUI>()) object.AddComponent<MessageUI>();
    return Live() != nullptr;
}

void MessageUI::Awake() {
    if (Live() && Live() != this) {
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    Live() = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (!messageText) BuildDefaultLook();
    gameObject().SetActive(false);
}

void MessageUI::OnDestroy() {
    if (!_duplicate && Live() == this) Live() = nullptr;
}

void MessageUI::BuildDefaultLook() {
    engine::GameObject& root = gameObject();
    if (!ui::RectTransform::Of(root)) root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    UiKit::Shade(root);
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
    closeRect.anchorMin = closeRect.anchorMax = closeRect.pivot = {1, 1};
    closeRect.anchoredPosition = {-16, -16};
    if (ui::Label* caption = UiKit::ButtonLabel(close)) caption->SetFontSize(UiStyle::kTitleSize);
    closeButton = close;
}

void MessageUI::Render(const std::string& message, Style style, ui::TextAlign alignment, bool showClose,
                       std::vector<ButtonDefinition> buttons, std::function<void()> onCloseButton) {
    _style = style;
    if (ui::Label* header = headerText.Get()) {
        FollowLanguage(*header);
        const std::string key = style == Style::Attention ? "$General_Attention" : "$General_Information";
        header->SetText("<b>" + LanguagesManager::Localize(key) + "</b>");
        header->color = style == Style::Attention ? UiStyle::kWarning : UiStyle::kText;
    }
    float messageHeight = 100;
    if (ui::Label* text = messageText.Get()) {
        FollowLanguage(*text);
        text->SetAlignment(alignment);
        text->SetText(message);
        messageHeight = std::max(60.0f, text->GetPreferredSize(kMessageWidth).y);
        ui::RectTransform::Of(text->gameObject())->sizeDelta = {kMessageWidth, messageHeight};
    }
    // The panel grows with its message, up to most of the screen.
    if (ui::RectTransform* panel =
            messageText ? ui::RectTransform::Of(*messageText->gameObject().Parent()) : nullptr) {
        const float height = kHeaderHeight + messageHeight + 40 + UiStyle::kTouchSize + UiStyle::kPadding;
        panel->sizeDelta = {kPanelWidth, std::min(height, 1000.0f)};
    }

    if (ui::Button* close = closeButton.Get()) {
        close->gameObject().SetActive(showClose);
        close->onClick.Clear();
        if (showClose) {
            // The close button hides the dialog first, then runs this dialog's own extra action.
            _onCloseAction = std::move(onCloseButton);
            close->onClick.Add([this] {
                std::function<void()> action = _onCloseAction;
                Hide();
                if (action) action();
            });
        }
    }

    if (ui::RectTransform* container = buttonContainer.Get()) {
        for (engine::GameObject* child : container->gameObject().Children()) {
            child->SetActive(false);  // out of the row at once; freed at the end of the frame
            engine::Destroy(*child);
        }
        int index = 0;
        for (ButtonDefinition& definition : buttons) {
            ui::Button& button =
                UiKit::Button(container->gameObject(), "Dialog Button " + std::to_string(index++),
                              definition.Text, kButtonWidth);
            button.gameObject().AddComponent<ui::LayoutElement>().preferredWidth = kButtonWidth;
            if (ui::Label* caption = UiKit::ButtonLabel(button)) FollowLanguage(*caption);
            button.onClick.Add([this, callback = std::move(definition.Callback)] {
                if (callback) callback();
                Hide();
            });
        }
    }
    gameObject().SetActive(true);
}

void MessageUI::Hide() { gameObject().SetActive(false); }
