/*
 * Floats a short text over a point of the world and keeps it inside the view. Awake builds the
 * frame and its label and hides them; ShowMessage stores the text and the point, fits the frame
 * and places it. While shown, Place runs again in each LateUpdate, so the hint follows the camera.
 */
#include "ui/MessageCanvasUI.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

MessageCanvasUI*& Current() {
    static MessageCanvasUI* instance = nullptr;
    return instance;
}

constexpr float kHintHeight = 64;
constexpr float kMaxTextWidth = 900;
// Between the hint and the point it names, and between the hint and the screen's edge.
constexpr float kLift = 24;
constexpr float kMargin = 16;

}  // namespace

MessageCanvasUI* MessageCanvasUI::Instance() { return Current(); }

void MessageCanvasUI::Awake() {
    Current() = this;
    ui::RectTransform& frame = UiKit::Child(gameObject(), "Hint", 600, kHintHeight);
    // Anchored at the middle of the view, its bottom centre on the named point.
    frame.anchorMin = frame.anchorMax = {0.5f, 0.5f};
    frame.pivot = {0.5f, 0};
    rt = frame;
    // The background is the frame itself, so the size ShowMessage gives it is the one Place
    // measures.
    messageBackRt = frame;
    UiKit::AddImage(frame.gameObject(), UiStyle::kPanelSprite, ui::Color::White(), true).raycastTarget =
        false;
    ui::RectTransform& text = UiKit::Fill(frame.gameObject(), "Text");
    messageRt = text;
    messageText = UiKit::AddLabel(text.gameObject(), "", UiStyle::kCaptionSize, UiStyle::kWarning,
                                  ui::TextAlign::Center, ui::TextVAlign::Middle);
    messageText->SetWrap(false);
    gameObject().SetActive(false);
}

void MessageCanvasUI::OnDestroy() {
    // Another scene's hint may have taken the place meanwhile.
    if (Current() == this) Current() = nullptr;
}

bool MessageCanvasUI::Shown() const { return gameObject().ActiveSelf(); }

// The y of the given position is ignored in favour of the hint's own height.
glm::vec3 MessageCanvasUI::WorldPoint() const { return {_world.x + addXOffset, _height, _world.z}; }

void MessageCanvasUI::ShowMessage(const std::string& message, glm::vec3 worldPosition) {
    gameObject().SetActive(true);
    _message = message;
    _world = worldPosition;
    if (ui::Label* text = messageText.Get()) {
        UiKit::SetText(*text, message);
        const ui::Vec2 size = text->GetPreferredSize(kMaxTextWidth);
        // A text of 300 by 30 gives 356 by 64 with the default offset; one 80 high gives a height
        // of 100.
        if (ui::RectTransform* back = messageBackRt.Get())
            back->sizeDelta = {std::min(size.x, kMaxTextWidth) + addWidthOffset,
                               std::max(size.y + 20, kHintHeight)};
    }
    Place();
}

void MessageCanvasUI::Disable() {
    _message.clear();
    if (Shown()) gameObject().SetActive(false);
}

void MessageCanvasUI::Place() {
    ui::RectTransform* frame = rt.Get();
    ui::RectTransform* view = ui::RectTransform::Of(gameObject());
    if (!frame || !view) return;
    // Without a camera (or with the point behind it) the hint stands over the middle of the view.
    ui::Vec2 point{0, view->Size().y * 0.12f};
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (auto pixel = camera->WorldToScreenPoint(WorldPoint())) {
            const ui::Vec2 local = view->ScreenToLocalPoint({pixel->x, pixel->y});
            const ui::Rect area = view->GetRect();
            // The frame is anchored at the middle of the view, so the point is measured from the
            // rectangle's centre.
            point = {local.x - (area.x + area.w * 0.5f), local.y - (area.y + area.h * 0.5f) + kLift};
        }
    }
    // Kept whole inside the view.
    const ui::Vec2 half = view->Size() * 0.5f;
    const ui::Vec2 size = frame->Size();
    // A view 1920 wide and a hint 356 wide leave 766 to either side. A hint too wide gets 0 and
    // stays centred.
    const float reachX = std::max(0.0f, half.x - size.x * 0.5f - kMargin);
    point.x = std::clamp(point.x, -reachX, reachX);
    // The y is the hint's bottom edge, so its whole height comes off the top limit only. The inner
    // max keeps the limits in order, as std::clamp requires; a hint too tall stands on the bottom
    // margin.
    point.y = std::clamp(point.y, -half.y + kMargin, std::max(-half.y + kMargin, half.y - size.y - kMargin));
    frame->anchoredPosition = point;
}
