#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
}

// Shows the build version ("v0.1.0.1234") in a label once the build number has been read.
class VersionLabelUI : public engine::Component {
public:
    engine::Ref<engine::ui::Label> label;

    // Reads the build number and sets the label (when the answer is not empty).
    static engine::Task<> Fill(engine::Ref<engine::ui::Label> label);

protected:
    void Start() override;
};
