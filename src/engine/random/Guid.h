#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A random (version 4, RFC 4122) globally unique identifier; also the source of fresh game seeds.
class Guid {
public:
    Guid() = default;  // the nil GUID, all zeros
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    // 122 random bits from the system's cryptographic source, with the version and variant bits set.
    static Guid New();
    // A fresh signed 32-bit seed: the four 32-bit big-endian words of a new GUID combined by XOR.
    static std::int32_t NewSeed();

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hexadecimal, y one of 8, 9, a, b.
    std::string ToString() const;
    // The XOR of the four 32-bit big-endian words, as a signed value.
    std::int32_t Seed() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace engine
