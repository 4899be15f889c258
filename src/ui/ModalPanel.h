#pragma once

#include <string>

namespace engine {
class GameObject;
}

// The frame of the game's modal panels (barter, lab, arrivals, shortfall, end of mission): a shade over
// everything behind that catches presses, and a framed panel with a title centred on the parent, so it
// stays centred in the safe area whatever the screen.
class ModalPanel {
public:
    // The panel object; its children are placed from its top-left corner as UiKit::Place does.
    static engine::GameObject& Create(engine::GameObject& parent, const std::string& name,
                                      const std::string& title, float width, float height);
};
