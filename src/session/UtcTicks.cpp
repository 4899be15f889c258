/*
 * Gives the system time in 100-nanosecond ticks, counted on from UNIX_EPOCH; one second adds
 * 10,000,000.
 */
#include "session/UtcTicks.h"

#include <chrono>

std::int64_t UtcTicks::Now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return UNIX_EPOCH + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
