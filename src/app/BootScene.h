#pragma once

#include <cstdint>

// The first scene the game loads: the start-up screen and its preloader, which waits for the
// languages and the mobile services and then opens the menu ("Start").
class BootScene {
public:
    static constexpr const char* kName = "Boot";
    // The dark blue-grey of the background.
    static constexpr std::uint8_t kRed = 18;
    static constexpr std::uint8_t kGreen = 24;
    static constexpr std::uint8_t kBlue = 38;

    // Registers the scene with the SceneManager under kName.
    static void Register();
};
