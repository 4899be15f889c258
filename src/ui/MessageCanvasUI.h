#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
}

// The floating placement hint over the map: why the previewed building or shape cannot stand here.
class MessageCanvasUI : public engine::Component {
public:
    void ShowMessage(const std::string& message, glm::vec3 worldPosition);
    void Disable();
    const std::string& Message() const { return _message; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Label> _text;
    std::string _message;
};
