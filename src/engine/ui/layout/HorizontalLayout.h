#pragma once

#include "engine/ui/layout/LinearLayout.h"

namespace engine::ui {

// Children side by side from the left.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

}  // namespace engine::ui
