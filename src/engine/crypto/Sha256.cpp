/*
 * Computes SHA-256 in one call to OpenSSL's EVP_Digest. The string and hexadecimal overloads all
 * end in the byte-span Digest, so its handling of failure holds for them too.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/io/Hex.h"

namespace engine {

std::array<std::uint8_t, 32> Sha256::Digest(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        Log::Error("[Crypto] SHA-256 failed");
        // Clears whatever was written, so on failure the caller gets 32 zero bytes and the log
        // line is the only other sign.
        digest.fill(0);
    }
    return digest;
}

std::array<std::uint8_t, 32> Sha256::Digest(std::string_view bytes) {
    // Views the characters in place with the view's own length, so embedded zero characters are
    // hashed too.
    return Digest(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::HexDigest(std::span<const std::uint8_t> bytes) { return Hex::Encode(Digest(bytes)); }

std::string Sha256::HexDigest(std::string_view bytes) {
    return HexDigest(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
