#pragma once

#include "engine/ui/layout/LinearLayout.h"

namespace engine::ui {

// Children one below the other from the top.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

}  // namespace engine::ui
