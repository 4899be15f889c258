#pragma once

#include <cstdint>

// The first scene the game loads. For now it only sets the background the frame is cleared to;
// the preloader and the menu grow out of it.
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
