#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Bytes as hexadecimal text and back: two digits a byte, high nibble first.
class Hex {
public:
    // Lower-case digits.
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Fills `out` from exactly 2 * out.size() digits of either case; false for any other text (what
    // `out` then holds is unspecified).
    static bool Decode(std::string_view text, std::span<std::uint8_t> out);
    // 0 to 15 for a digit of either case, -1 for any other character.
    static int Digit(char c);
};

}  // namespace engine
