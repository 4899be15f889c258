/*
 * Hands OpenGL the stored colour on each Update, scaled from 0..255 to 0..1, so 51 becomes 0.2;
 * the clearing itself happens elsewhere.
 */
#include "app/ClearColour.h"

#include "engine/render/Gl.h"

void ClearColour::Set(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    _red = red;
    _green = green;
    _blue = blue;
}

void ClearColour::Update() { glClearColor(_red / 255.0f, _green / 255.0f, _blue / 255.0f, 1.0f); }
