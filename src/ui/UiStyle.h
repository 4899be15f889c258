#pragma once

#include "engine/ui/UiTypes.h"

// The look every in-game panel shares, so the game screen, its panels and the menu read as one game:
// the colours, the text sizes, the sprites of frames and buttons and the touch sizes. Canvas units of
// the 1920 x 1080 reference screen.
struct UiStyle {
    // Text on the dark panels, secondary text, text on light buttons.
    static constexpr engine::ui::Color kText{0.91f, 0.93f, 0.96f, 1};
    static constexpr engine::ui::Color kMuted{0.62f, 0.67f, 0.76f, 1};
    static constexpr engine::ui::Color kDark{0.12f, 0.15f, 0.2f, 1};
    // Highlights, good news, bad news, warnings.
    static constexpr engine::ui::Color kAccent{0.5f, 0.82f, 1.0f, 1};
    static constexpr engine::ui::Color kGood{0.24f, 0.75f, 0.45f, 1};
    static constexpr engine::ui::Color kBad{1.0f, 0.38f, 0.38f, 1};
    static constexpr engine::ui::Color kWarning{1.0f, 0.78f, 0.3f, 1};
    // A dim layer behind a modal panel.
    static constexpr engine::ui::Color kShade{0.03f, 0.05f, 0.08f, 0.6f};

    static constexpr float kTitleSize = 34;
    static constexpr float kBodySize = 26;
    static constexpr float kCaptionSize = 24;
    static constexpr float kSmallSize = 20;
    static constexpr float kCounterSize = 32;

    static constexpr const char* kPanelSprite = "ui_panel";
    static constexpr const char* kButtonSprite = "ui_button";
    static constexpr const char* kButtonPressedSprite = "ui_button_pressed";

    // The smallest side of anything a finger must hit, and the usual button height.
    static constexpr float kTouchSize = 72;
    // Space between neighbouring elements and inside a panel's frame.
    static constexpr float kSpacing = 12;
    static constexpr float kPadding = 32;
};
