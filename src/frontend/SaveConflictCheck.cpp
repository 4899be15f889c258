/*
 * Decides from two optional player records whether the player must choose between them, and turns
 * tick times into readable text. Compare rules out the cases with nothing to compare before it
 * looks at the times, and its Result can be handed to DescribeTimes.
 */
#include "frontend/SaveConflictCheck.h"

#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "session/UtcTicks.h"

SaveConflictCheck::Result SaveConflictCheck::Compare(bool cloudAvailable, const std::string& alias,
                                                     const std::optional<SimplePlayer>& localCopy,
                                                     const std::optional<SimplePlayer>& signedIn) {
    Result result;
    if (!cloudAvailable || alias.empty()) return result;
    if (!localCopy) {
        result.outcome = Outcome::LocalCopyMissing;
        return result;
    }
    result.localCopyTime = localCopy->timestamp;
    // A missing signed-in record and one stamped 0 both give 0 here, but only the missing one ends
    // as NoTimestamp; the stamped one goes on to the comparison.
    result.currentTime = signedIn ? signedIn->timestamp : 0;
    if (!signedIn || result.localCopyTime <= 0) {
        result.outcome = Outcome::NoTimestamp;
        return result;
    }
    // The threshold is 1,200,000,000 ticks and is inclusive: a copy ahead by 90 seconds
    // (900,000,000 ticks) is no conflict, one ahead by exactly two minutes is.
    const bool ahead = result.localCopyTime > result.currentTime &&
                       result.localCopyTime - result.currentTime >= THRESHOLD_TICKS;
    result.outcome = ahead ? Outcome::Conflict : Outcome::NoConflict;
    return result;
}

std::string SaveConflictCheck::LocalDateTime(std::int64_t ticks) {
    if (ticks <= 0) return {};
    // Shifts the ticks to the Unix epoch, then drops the fraction of a second.
    const time_t seconds = static_cast<time_t>((ticks - UtcTicks::UNIX_EPOCH) / 10'000'000LL);
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    std::array<char, 32> text{};
    const std::size_t length = strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
    return std::string(text.data(), length);
}

std::string SaveConflictCheck::DescribeTimes(const Result& result) {
    // The difference has no sign, so 1,500,000,000 ticks either way reads "2.5".
    const double minutes = static_cast<double>(std::llabs(result.currentTime - result.localCopyTime)) /
                           static_cast<double>(TICKS_PER_MINUTE);
    std::array<char, 32> diff{};
    std::snprintf(diff.data(), diff.size(), "%.1f", minutes);
    return "currentTime [" + LocalDateTime(result.currentTime) + "] localCopyTime [" +
           LocalDateTime(result.localCopyTime) + "] diff minutes [" + diff.data() + "]";
}
