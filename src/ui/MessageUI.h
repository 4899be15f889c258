#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/text/TextSettings.h"

namespace engine::ui {
class Button;
class Label;
class RectTransform;
}  // namespace engine::ui

// The one modal dialog of the program: a header, a message and a row of buttons, with an optional close
// button in the corner. One instance, made from the object template "MessageUI" when first needed and
// kept across scene loads; a second dialog replaces the texts and buttons of the first (no queue).
// Every button hides the dialog after its own action. Main thread only.
class MessageUI : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "MessageUI";

    enum class Style { Info = 0, Attention = 1 };

    // One button: its text and what it does before the dialog hides.
    struct ButtonDefinition {
        std::string Text;
        std::function<void()> Callback;

        static ButtonDefinition Create(std::string text, std::function<void()> callback);
        // The localised "$General_OK" and "$General_Cancel".
        static ButtonDefinition CreateOk(std::function<void()> callback);
        static ButtonDefinition CreateCancel(std::function<void()> callback);
    };

    // A dialog with one OK button running `onOk`; the close button, when shown, runs `onOk` too. False
    // (logged) when no dialog can be shown: the template is missing, and `onOk` will never run.
    static bool ShowInfo(const std::string& message, engine::ui::TextAlign alignment,
                         std::function<void()> onOk, bool showClose);
    static bool ShowAttention(const std::string& message, engine::ui::TextAlign alignment,
                              std::function<void()> onOk, bool showClose);
    static bool Show(const std::string& message, Style style, engine::ui::TextAlign alignment, bool showClose,
                     std::vector<ButtonDefinition> buttons, std::function<void()> onCloseButton = {});

    // The live dialog, or null.
    static MessageUI* Instance();
    // The dialog is up.
    static bool IsShown();
    // Registers TEMPLATE_NAME with the game's look.
    static void RegisterTemplate();

    void Hide();
    Style CurrentStyle() const { return _style; }

    engine::Ref<engine::ui::Label> headerText;
    engine::Ref<engine::ui::Label> messageText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::RectTransform> buttonContainer;
    engine::Ref<engine::ui::Button> buttonTemplate;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Makes the dialog from its template when there is none; false when it cannot.
    static bool EnsureInstance();
    void Render(const std::string& message, Style style, engine::ui::TextAlign alignment, bool showClose,
                std::vector<ButtonDefinition> buttons, std::function<void()> onCloseButton);
    // Builds the look when the template gave none.
    void BuildDefaultLook();

    Style _style = Style::Info;
    std::function<void()> _onCloseAction;
    bool _duplicate = false;
};
