#include "ui/ErrorMessageUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

void ErrorMessageUI::Awake() {
    engine::ui::RectTransform& frame = UiKit::Place(gameObject(), "Banner", 660, 130, 600, 64);
    UiKit::AddImage(frame.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true)
        .raycastTarget = false;
    _text = UiKit::AddLabel(UiKit::Fill(frame.gameObject(), "Text").gameObject(), "", UiStyle::kCaptionSize,
                            UiStyle::kBad, engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    gameObject().SetActive(false);
}

void ErrorMessageUI::Activate(const void* from, const std::string& message) {
    _from = from;
    if (_text) _text->SetText(message);
    gameObject().SetActive(true);
}

void ErrorMessageUI::Deactivate(const void* from, bool force) {
    if (from == _from || force) gameObject().SetActive(false);
}

bool ErrorMessageUI::Shown() const { return gameObject().ActiveSelf(); }
