/*
 * Gives time in seconds as a double, from the steady clock or from a value set by hand; the steady
 * clock's starting point is unspecified, so compare readings rather than interpret one.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SteadyClock::Now() const {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FakeClock::Advance(double seconds) {
    if (seconds > 0.0) _now += seconds;  // monotonic: a negative step is ignored
}

// Unlike Advance, this accepts a smaller value and can move time backwards.
void FakeClock::Set(double seconds) { _now = seconds; }

double FakeClock::Now() const { return _now; }

}  // namespace engine
