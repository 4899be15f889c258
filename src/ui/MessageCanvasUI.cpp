#include "ui/MessageCanvasUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

void MessageCanvasUI::Awake() {
    engine::ui::RectTransform& frame = UiKit::Place(gameObject(), "Hint", 660, 600, 600, 64);
    UiKit::AddImage(frame.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true)
        .raycastTarget = false;
    _text = UiKit::AddLabel(UiKit::Fill(frame.gameObject(), "Text").gameObject(), "", UiStyle::kCaptionSize,
                            UiStyle::kWarning, engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    gameObject().SetActive(false);
}

void MessageCanvasUI::ShowMessage(const std::string& message, glm::vec3) {
    _message = message;
    if (_text) _text->SetText(message);
    gameObject().SetActive(true);
}

void MessageCanvasUI::Disable() {
    _message.clear();
    gameObject().SetActive(false);
}
