#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
class RectTransform;
}  // namespace engine::ui

// The floating placement hint over the map: why the previewed building or shape cannot stand here. It
// floats over the cell it names, follows the camera while shown and keeps inside the screen.
class MessageCanvasUI : public engine::Component {
public:
    // The hint of the loaded game scene, or null.
    static MessageCanvasUI* Instance();

    engine::Ref<engine::ui::Label> messageText;
    // The hint's own rectangle, the text's and the background's.
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Ref<engine::ui::RectTransform> messageRt;
    engine::Ref<engine::ui::RectTransform> messageBackRt;
    // Added to the background's width around the text, and to the world x of the point.
    float addWidthOffset = 56;
    float addXOffset = 0;

    void ShowMessage(const std::string& message, glm::vec3 worldPosition);
    void Disable();
    const std::string& Message() const { return _message; }
    bool Shown() const;
    // The world point the hint floats over: the cell's x and z at the hint's own height.
    glm::vec3 WorldPoint() const;

protected:
    void Awake() override;
    void LateUpdate() override { Place(); }
    void OnDestroy() override;

private:
    // Puts the hint over its world point as the camera sees it now.
    void Place();

    std::string _message;
    glm::vec3 _world{0.0f};
    // The height over the ground the hint floats at, in world units.
    float _height = 1.2f;
};
