#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace engine {

// The few keys the game listens to. Escape also stands for the phone's back button.
enum class Key { Escape };

// One thing the player did, in a form that does not depend on where it came from: SDL, a script or
// a test. Positions are in drawable pixels, origin at the top-left corner, y growing downwards.
struct InputEvent {
    enum class Type {
        PointerDown,  // a mouse button pressed at `position`
        PointerUp,    // a mouse button released at `position`
        PointerMove,  // the mouse moved to `position`
        TouchDown,    // finger `id` touched the screen at `position`
        TouchMove,    // finger `id` moved to `position`
        TouchUp,      // finger `id` left the screen at `position`
        Wheel,        // the wheel turned by `wheel` (y > 0: away from the player)
        Focus,        // the app gained (`focused`) or lost the focus
        KeyDown,      // `key` pressed
        KeyUp,        // `key` released
    };

    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    long long id = 0;
    glm::vec2 wheel{0.0f};
    bool focused = true;
    Key key = Key::Escape;

    static InputEvent PointerDown(glm::vec2 position, int button = 0);
    static InputEvent PointerUp(glm::vec2 position, int button = 0);
    static InputEvent PointerMove(glm::vec2 position);
    static InputEvent TouchDown(long long id, glm::vec2 position);
    static InputEvent TouchMove(long long id, glm::vec2 position);
    static InputEvent TouchUp(long long id, glm::vec2 position);
    static InputEvent Wheel(float dy, float dx = 0.0f);
    static InputEvent Focus(bool focused);
    static InputEvent KeyDown(Key key);
    static InputEvent KeyUp(Key key);

    // A short readable form ("touch-down 3 at 10,20") for logs and test failures.
    std::string Describe() const;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
