#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Toggle;
}

// A mark (a check, a badge) that shows while its toggle is on, however the toggle was set.
class ToggleMarkUI : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> toggle;

protected:
    void LateUpdate() override;
};
