#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// The menu's panels (missions, sandbox, survivor, settings): at most one is open at a time.
class MenuPanels : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> panels;

    // Opens the panel and closes the others; opening the open one closes it.
    void Toggle(int index);
    void Open(int index);
    void CloseAll();
    // The open panel's index, or -1.
    int OpenIndex() const;
};
