/*
 * Shows one message at a time in a banner that is resized to fit it, and remembers who asked for
 * it. Activate overwrites both text and owner, so a late Deactivate from an earlier owner leaves
 * the newer message up.
 */
#include "ui/ErrorMessageUI.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace {

constexpr float kMaxTextWidth = 1100;
constexpr float kPadding = 32;
constexpr float kHeight = 64;

}  // namespace

void ErrorMessageUI::Awake() {
    // Centred under the top bar, as wide as its message.
    engine::ui::RectTransform& frame = UiKit::Child(gameObject(), "Banner", 600, kHeight);
    frame.anchorMin = frame.anchorMax = {0.5f, 1};
    // With the pivot on the top edge, a taller message grows downwards and the gap above it stays
    // the same.
    frame.pivot = {0.5f, 1};
    frame.anchoredPosition = {0, -130};
    _frame = frame;
    UiKit::AddImage(frame.gameObject(), UiStyle::kPanelSprite, engine::ui::Color::White(), true)
        .raycastTarget = false;
    engine::ui::RectTransform& text = UiKit::Fill(frame.gameObject(), "Text");
    text.pivot = {0.5f, 0.5f};  // the inset on both sides
    text.sizeDelta = {-2 * kPadding, 0};
    _text = UiKit::AddLabel(text.gameObject(), "", UiStyle::kCaptionSize, UiStyle::kBad,
                            engine::ui::TextAlign::Center, engine::ui::TextVAlign::Middle);
    gameObject().SetActive(false);
}

void ErrorMessageUI::Activate(const void* from, const std::string& message) {
    _from = from;
    if (_text) {
        // The text has to be set before measuring, as the preferred size depends on it.
        UiKit::SetText(*_text, message);
        const engine::ui::Vec2 size = _text->GetPreferredSize(kMaxTextWidth);
        if (_frame)
            _frame->sizeDelta = {std::min(size.x, kMaxTextWidth) + 2 * kPadding,
                                 std::max(kHeight, size.y + 24)};
    }
    gameObject().SetActive(true);
}

void ErrorMessageUI::Deactivate(const void* from, bool force) {
    // The owner pointer is only compared, never followed, so it may outlive the object it names.
    if (from == _from || force) gameObject().SetActive(false);
}

bool ErrorMessageUI::Shown() const { return gameObject().ActiveSelf(); }

const std::string& ErrorMessageUI::Message() const {
    static const std::string none;
    return _text ? _text->Text() : none;
}
