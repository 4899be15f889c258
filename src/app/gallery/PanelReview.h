#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

// A review mode for the game scene's panels: once the game scene has started, it opens one panel in a
// typical state (a dialog, the barter panel with its confirmation, the lab with its notice, the
// colonists panels, an end panel...) over the real game, for screenshots in any language
// (`colony --review-panel NAME`, the language as the device's: LC_ALL=ja_JP.UTF-8).
class PanelReview : public engine::Component {
public:
    // The panels it can open, by name.
    static const std::vector<std::string>& Names();
    static bool IsKnown(const std::string& name);
    // Opens the named panel in every game scene that loads from now on.
    static void Arm(const std::string& name);

protected:
    void Update() override;

private:
    void Open();

    int _frames = 0;
    bool _opened = false;
};
