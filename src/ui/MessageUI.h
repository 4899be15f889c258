#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/text/TextSettings.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The one modal dialog of the program: a header, a message and a row of buttons, with an optional close
// button in the corner. One instance, made from the object template "MessageUI" when first needed and
// kept across scene loads; a second dialog replaces the texts and buttons of the first (no queue).
// Every button hides the dialog after its own action, unless that action showed the next dialog. The
// actions belong to the scene that showed the dialog: once it has unloaded, the buttons only hide the
// dialog. Main thread only.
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
    // Plays the entrance of each dialog; its states are reached by the style's name ("Info",
    // "Attention").
    engine::Ref<engine::ui::Animator> animator;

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
    void BuildAnimator(engine::GameObject& panel);
    // The dialog's button `index`: its action, then the hide, unless the action showed another dialog.
    void Press(std::size_t index);
    // The close button: the hide, then the extra action.
    void PressClose();
    // The actions' scene is still loaded; when it is not, they are dropped.
    bool ActionsLive();
    // Ties the actions of the dialog being shown to the active scene.
    void TakeOwner();

    Style _style = Style::Info;
    std::vector<std::function<void()>> _actions;
    std::function<void()> _onCloseAction;
    // A marker object in the scene that showed the dialog: it goes with that scene.
    engine::Ref<engine::GameObject> _owner;
    // Counts the dialogs shown, so a press can tell whether its action showed the next one.
    std::uint64_t _shownCount = 0;
    bool _duplicate = false;
};
