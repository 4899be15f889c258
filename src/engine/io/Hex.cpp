/*
 * Converts between bytes and hexadecimal text one digit at a time, keeping no state between calls.
 */
#include "engine/io/Hex.h"

namespace engine {

std::string Hex::Encode(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0x0F];
    }
    return text;
}

bool Hex::Decode(std::string_view text, std::span<std::uint8_t> out) {
    // Checking the length first lets the loop read two characters for each output byte without
    // running past the text.
    if (text.size() != out.size() * 2) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = Digit(text[2 * i]);
        const int low = Digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // For "3f" the digits are 3 and 15, giving 3 * 16 + 15 = 63.
        out[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

int Hex::Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace engine
