#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/SimplePlayer.h"

// Whether the player record saved on this device while signed out is far enough ahead of the signed-in
// player's record that the player must choose which one to keep. Times are the records' integer ticks
// (100 ns since 0001-01-01, UTC); they are compared as whole ticks, never as floating-point minutes.
//
// A signed-in record stamped 0 is one the game wrote itself because the player had none yet (the first
// sign-in on this device): it counts as older than any real copy, so the signed-out progress is offered
// instead of being hidden behind a blank record.
class SaveConflictCheck {
public:
    static constexpr std::int64_t TICKS_PER_MINUTE = 60LL * 10'000'000LL;
    // The signed-out copy must be ahead by at least this much.
    static constexpr std::int64_t THRESHOLD_TICKS = 2 * TICKS_PER_MINUTE;

    enum class Outcome {
        SignedOut,         // no cloud or nobody signed in: nothing to compare
        LocalCopyMissing,  // no signed-out player record on this device
        NoTimestamp,       // a side with no time of its own (a missing record, or a signed-out copy at 0)
        NoConflict,        // the signed-out copy is not ahead by the threshold
        Conflict,          // ask the player
    };

    struct Result {
        Outcome outcome = Outcome::SignedOut;
        std::int64_t currentTime = 0;    // the signed-in record's timestamp
        std::int64_t localCopyTime = 0;  // the signed-out copy's timestamp
    };

    static Result Compare(bool cloudAvailable, const std::string& alias,
                          const std::optional<SimplePlayer>& localCopy,
                          const std::optional<SimplePlayer>& signedIn);

    // "currentTime [...] localCopyTime [...] diff minutes [2.5]", local times.
    static std::string DescribeTimes(const Result& result);
    // The device's local date and time of a tick count ("2024-05-01 14:03"); empty for 0.
    static std::string LocalDateTime(std::int64_t ticks);
};
