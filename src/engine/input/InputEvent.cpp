/*
 * Builds input events through one factory per type and prints them as short text. Each factory
 * fills just the fields its type uses and leaves the others at their defaults, so two events made
 * from the same arguments compare equal unless a value is NaN. No values are checked here;
 * Input::Feed does that when the event is applied.
 */
#include "engine/input/InputEvent.h"

#include <sstream>

namespace engine {

namespace {

// Shared start of the factories. Types without a place on the screen leave `position` at the
// origin.
InputEvent Make(InputEvent::Type type, glm::vec2 position = glm::vec2(0.0f)) {
    InputEvent event;
    event.type = type;
    event.position = position;
    return event;
}

}  // namespace

// Takes any button number; Input::Feed refuses those outside 0 to 2.
InputEvent InputEvent::PointerDown(glm::vec2 position, int button) {
    InputEvent event = Make(Type::PointerDown, position);
    event.button = button;
    return event;
}

InputEvent InputEvent::PointerUp(glm::vec2 position, int button) {
    InputEvent event = Make(Type::PointerUp, position);
    event.button = button;
    return event;
}

InputEvent InputEvent::PointerMove(glm::vec2 position) { return Make(Type::PointerMove, position); }

InputEvent InputEvent::TouchDown(long long id, glm::vec2 position) {
    InputEvent event = Make(Type::TouchDown, position);
    event.id = id;
    return event;
}

InputEvent InputEvent::TouchMove(long long id, glm::vec2 position) {
    InputEvent event = Make(Type::TouchMove, position);
    event.id = id;
    return event;
}

InputEvent InputEvent::TouchUp(long long id, glm::vec2 position) {
    InputEvent event = Make(Type::TouchUp, position);
    event.id = id;
    return event;
}

// The vertical turn comes first because most wheels have just that one, but it is stored as y:
// Wheel(3) gives (0, 3).
InputEvent InputEvent::Wheel(float dy, float dx) {
    InputEvent event = Make(Type::Wheel);
    event.wheel = glm::vec2(dx, dy);
    return event;
}

InputEvent InputEvent::Focus(bool focused) {
    InputEvent event = Make(Type::Focus);
    event.focused = focused;
    return event;
}

InputEvent InputEvent::KeyDown(Key key) {
    InputEvent event = Make(Type::KeyDown);
    event.key = key;
    return event;
}

InputEvent InputEvent::KeyUp(Key key) {
    InputEvent event = Make(Type::KeyUp);
    event.key = key;
    return event;
}

// Prints only the fields that mean something for the type, so a wheel or focus event shows no
// position.
std::string InputEvent::Describe() const {
    std::ostringstream out;
    // Appends the position to the text written so far, so it has to be called after the event's
    // name.
    const auto at = [&] { out << " at " << position.x << "," << position.y; };
    switch (type) {
        case Type::PointerDown:
            out << "pointer-down " << button;
            at();
            break;
        case Type::PointerUp:
            out << "pointer-up " << button;
            at();
            break;
        case Type::PointerMove:
            out << "pointer-move";
            at();
            break;
        case Type::TouchDown:
            out << "touch-down " << id;
            at();
            break;
        case Type::TouchMove:
            out << "touch-move " << id;
            at();
            break;
        case Type::TouchUp:
            out << "touch-up " << id;
            at();
            break;
        case Type::Wheel:
            out << "wheel " << wheel.x << "," << wheel.y;
            break;
        case Type::Focus:
            out << (focused ? "focus-gained" : "focus-lost");
            break;
        case Type::KeyDown:
            // Key has a single value, so its name is written out; a key added to the enum needs
            // its own text here and below.
            out << "key-down escape";
            break;
        case Type::KeyUp:
            out << "key-up escape";
            break;
    }
    return out.str();
}

}  // namespace engine
