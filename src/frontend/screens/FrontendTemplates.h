#pragma once

// The object templates of the front end's repeated pieces, in the game's look: a mission button, a
// mission-set tab, a leaderboard row and the loading overlay.
class FrontendTemplates {
public:
    static constexpr const char* LEVEL_BUTTON = "Level Button";
    static constexpr const char* MISSION_SET_TAB = "Mission Set Tab";
    static constexpr const char* LEADERBOARD_ROW = "Leaderboard Row";
    static constexpr const char* LOADING_OVERLAY = "Loading Overlay";

    // Sizes the templates are laid out for.
    static constexpr float LEVEL_BUTTON_WIDTH = 480;
    static constexpr float LEVEL_BUTTON_HEIGHT = 200;
    static constexpr float TAB_WIDTH = 260;
    static constexpr float ROW_HEIGHT = 56;

    static void Register();
};
