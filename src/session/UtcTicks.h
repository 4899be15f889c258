#pragma once

#include <cstdint>

// The saved records' clock: UTC time in 100-nanosecond ticks since 0001-01-01, compared by the merge.
class UtcTicks {
public:
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH = 621355968000000000;

    static std::int64_t Now();
};
