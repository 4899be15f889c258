/*
 * Offers the SHA-256 of a byte span or of a string's characters, as 32 raw bytes or as text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 digests (OpenSSL).
class Sha256 {
public:
    // A failure is logged and gives 32 zero bytes.
    static std::array<std::uint8_t, 32> Digest(std::span<const std::uint8_t> bytes);
    static std::array<std::uint8_t, 32> Digest(std::string_view bytes);
    // Lower-case hexadecimal, 64 characters.
    static std::string HexDigest(std::span<const std::uint8_t> bytes);
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace engine
