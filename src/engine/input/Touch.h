#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a finger is in its life during the current frame.
enum class TouchPhase {
    Began,       // it touched the screen this frame
    Moved,       // it moved this frame
    Stationary,  // it rests on the screen
    Ended,       // it left the screen this frame (reported for this one frame)
    Canceled,    // the system took it away (focus lost); reported for this one frame
};

// One finger on the screen as the current frame sees it. Positions are drawable pixels, origin at
// the top-left corner.
struct Touch {
    long long id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement during this frame; position - deltaPosition is last frame's
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
