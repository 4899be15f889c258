#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/layout/LayoutController.h"

namespace engine::ui {

// Sizes its own rectangle to what its content asks for (its layout, its text), per axis.
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
};

}  // namespace engine::ui
