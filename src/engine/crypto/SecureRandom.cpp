#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace engine {

bool SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    // RAND_bytes takes an int count: large spans go in pieces.
    while (!bytes.empty()) {
        const std::size_t piece = bytes.size() < INT_MAX ? bytes.size() : INT_MAX;
        if (RAND_bytes(bytes.data(), static_cast<int>(piece)) != 1) return false;
        bytes = bytes.subspan(piece);
    }
    return true;
}

}  // namespace engine
