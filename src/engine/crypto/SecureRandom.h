#pragma once

#include <cstdint>
#include <span>

namespace engine {

// Bytes from the operating system's cryptographic random source (OpenSSL), for keys, initialisation
// vectors and GUIDs. Never for anything a replay must draw again.
class SecureRandom {
public:
    // Fills `bytes`; false (and the bytes left unspecified) when the source has no entropy to give.
    static bool Fill(std::span<std::uint8_t> bytes);
};

}  // namespace engine
