#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Subscription.h"

namespace engine {

// The question the camera and the map ask before they take a press for themselves: is there an
// interface element at this screen point that catches the pointer? The UI toolkit installs the
// answer; until it does, nothing is in the way. Main thread only.
class UiHitTest {
public:
    // Receives a point in drawable pixels (origin top-left) and answers whether a blocking
    // element lies under it.
    using Query = std::function<bool(glm::vec2 point)>;

    // The query answers until the handle ends; then the one installed before it, or nothing.
    [[nodiscard]] static Subscription Install(Query query);
    static bool IsInstalled();

    static bool IsOverUi(glm::vec2 point);
    // IsOverUi at Input's pointer position.
    static bool IsPointerOverUi();
};

}  // namespace engine
