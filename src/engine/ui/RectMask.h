#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Clips everything below its object to the object's rectangle (by scissor when drawn); pointer
// hits outside the rectangle do not reach the clipped children. The viewport of a scroll view.
class RectMask : public Component {};

}  // namespace engine::ui
