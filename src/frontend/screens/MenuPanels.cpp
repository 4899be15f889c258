/*
 * Keeps one menu panel open at most by switching the panels' objects, whose active flags are the
 * only record of what is open.
 */
#include "frontend/screens/MenuPanels.h"

#include "engine/scene/GameObject.h"

void MenuPanels::Toggle(int index) {
    if (OpenIndex() == index) {
        CloseAll();
    } else {
        Open(index);
    }
}

void MenuPanels::Open(int index) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (engine::GameObject* panel = panels[i].Get()) panel->SetActive(static_cast<int>(i) == index);
    }
}

// No panel has index -1, so Open() switches them all off.
void MenuPanels::CloseAll() { Open(-1); }

int MenuPanels::OpenIndex() const {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (engine::GameObject* panel = panels[i].Get(); panel && panel->ActiveSelf())
            return static_cast<int>(i);
    }
    return -1;
}
