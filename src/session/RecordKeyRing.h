#pragma once

#include <optional>

#include "session/RecordKeyPair.h"

// What one kind of record is read and written with: the product's pair, which every save uses (none
// when it could not be read: then nothing is saved), and the pair an older build drew for this install
// alone, still tried on records that the product's pair does not read.
struct RecordKeyRing {
    RecordKeyRing() = default;
    // A ring of the product's pair alone.
    RecordKeyRing(const RecordKeyPair& pair) : product(pair) {}  // NOLINT(google-explicit-constructor)

    std::optional<RecordKeyPair> product;
    std::optional<RecordKeyPair> legacy;
};
