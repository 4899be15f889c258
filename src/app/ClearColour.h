#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

// The colour the screen is cleared to before anything is drawn over it; applied every frame, so a
// change shows in the next frame.
class ClearColour : public engine::Component {
public:
    ClearColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : _red(red), _green(green), _blue(blue) {}

    void Set(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    std::uint8_t Red() const { return _red; }
    std::uint8_t Green() const { return _green; }
    std::uint8_t Blue() const { return _blue; }

protected:
    void Update() override;

private:
    std::uint8_t _red;
    std::uint8_t _green;
    std::uint8_t _blue;
};
