/*
 * Fills sixteen random bytes, stamps the version and variant bits on them and hands them out as a
 * value that can be printed or folded into a seed. New takes its bytes from SecureRandom and turns
 * to std::random_device when that fails.
 */
#include "engine/random/Guid.h"

#include <mutex>
#include <random>
#include <span>

#include "engine/crypto/SecureRandom.h"
#include "engine/io/Hex.h"

namespace engine {

namespace {

void FillRandom(std::array<std::uint8_t, 16>& bytes) {
    if (SecureRandom::Fill(bytes)) return;
    // A system without entropy is unheard of here, but a GUID must still come out.
    static std::mutex mutex;
    // One device is shared by all callers, so the lock covers the whole fill.
    static std::random_device device;
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
}

}  // namespace

Guid Guid::New() {
    std::array<std::uint8_t, 16> bytes{};
    FillRandom(bytes);
    // Only the high four bits change: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::int32_t Guid::NewSeed() { return New().Seed(); }

std::string Guid::ToString() const {
    const std::span<const std::uint8_t> bytes(_bytes);
    return Hex::Encode(bytes.subspan(0, 4)) + '-' + Hex::Encode(bytes.subspan(4, 2)) + '-' +
           Hex::Encode(bytes.subspan(6, 2)) + '-' + Hex::Encode(bytes.subspan(8, 2)) + '-' +
           Hex::Encode(bytes.subspan(10));
}

std::int32_t Guid::Seed() const {
    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < _bytes.size(); i += 4) {
        // The fixed version and variant bits fall in different words from random bits at the same
        // positions, so XOR leaves no seed bit constant.
        seed ^= (std::uint32_t{_bytes[i]} << 24) | (std::uint32_t{_bytes[i + 1]} << 16) |
                (std::uint32_t{_bytes[i + 2]} << 8) | std::uint32_t{_bytes[i + 3]};
    }
    return static_cast<std::int32_t>(seed);
}

}  // namespace engine
