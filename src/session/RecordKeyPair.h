#pragma once

#include <array>
#include <cstdint>

// The AES-256 key and the fixed initialisation vector of one kind of saved record.
struct RecordKeyPair {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};

    bool operator==(const RecordKeyPair&) const = default;
};
