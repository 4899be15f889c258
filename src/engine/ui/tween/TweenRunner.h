#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Ticks Tweens once per frame during Update. Tweens creates one on a kept object when needed.
class TweenRunner : public Component {
protected:
    void Update() override;
};

}  // namespace engine::ui
