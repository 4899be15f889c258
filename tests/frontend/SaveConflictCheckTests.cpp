/*
 * Checks how the signed-in record and the signed-out copy are compared by their time stamps, and
 * how those times are written out. The comparison is called directly with made-up records, so no
 * menu, services or files are needed. The last test changes the time zone of the whole process and
 * has to put it back.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "frontend/SaveConflictCheck.h"
#include "session/UtcTicks.h"
#include "support/ScopedVariable.h"

namespace {

using Outcome = SaveConflictCheck::Outcome;

// Just the stamp is set, as nothing else in the record matters to these cases.
SimplePlayer At(std::int64_t ticks) {
    SimplePlayer record;
    record.timestamp = ticks;
    return record;
}

constexpr std::int64_t kNow = UtcTicks::UNIX_EPOCH + 1'700'000'000LL * 10'000'000LL;
constexpr std::int64_t kMinute = SaveConflictCheck::TICKS_PER_MINUTE;

// The thresholds in whole ticks: 1.9 minutes is not enough, 2.0 is, one tick short of 2.0 is not.
TEST(SaveConflictCheck, ThresholdsInTicks) {
    struct Case {
        const char* name;
        std::int64_t signedIn;
        std::int64_t localCopy;
        Outcome expected;
    };
    // One minute is 600,000,000 ticks, so 1.9 minutes are 1,140,000,000, below the 1,200,000,000
    // that make a conflict. Multiplying by 19 before dividing by 10 keeps this in whole numbers. A
    // stamp of 0 is treated by side: in the local copy it means nothing to compare, in the
    // signed-in record any stamped copy is ahead of it.
    const Case cases[] = {
        {"ahead 1.9 minutes", kNow, kNow + 19 * kMinute / 10, Outcome::NoConflict},
        {"ahead 2.0 minutes", kNow, kNow + 2 * kMinute, Outcome::Conflict},
        {"one tick short of 2.0", kNow, kNow + 2 * kMinute - 1, Outcome::NoConflict},
        {"ahead by a day", kNow, kNow + 24 * 60 * kMinute, Outcome::Conflict},
        {"behind by a day", kNow, kNow - 24 * 60 * kMinute, Outcome::NoConflict},
        {"same time", kNow, kNow, Outcome::NoConflict},
        {"signed-out copy at 0", kNow, 0, Outcome::NoTimestamp},
        {"signed-in record bootstrapped at 0", 0, kNow, Outcome::Conflict},
        {"both at 0", 0, 0, Outcome::NoTimestamp},
    };
    for (const Case& c : cases) {
        // Compare takes the local copy before the signed-in record, the reverse of the order in
        // the table.
        const auto result = SaveConflictCheck::Compare(true, "Ada", At(c.localCopy), At(c.signedIn));
        EXPECT_EQ(result.outcome, c.expected) << c.name;
        EXPECT_EQ(result.currentTime, c.signedIn) << c.name;
        EXPECT_EQ(result.localCopyTime, c.localCopy) << c.name;
    }
}

TEST(SaveConflictCheck, NothingToCompareWithoutCloudPlayerOrCopies) {
    // The copy is ten minutes ahead, which would be a conflict, so the outcome can come only from
    // the missing cloud or the empty name.
    EXPECT_EQ(SaveConflictCheck::Compare(false, "Ada", At(kNow + kMinute * 10), At(kNow)).outcome,
              Outcome::SignedOut);
    EXPECT_EQ(SaveConflictCheck::Compare(true, "", At(kNow + kMinute * 10), At(kNow)).outcome,
              Outcome::SignedOut);
    EXPECT_EQ(SaveConflictCheck::Compare(true, "Ada", std::nullopt, At(kNow)).outcome,
              Outcome::LocalCopyMissing);
    EXPECT_EQ(SaveConflictCheck::Compare(true, "Ada", At(kNow), std::nullopt).outcome, Outcome::NoTimestamp);
}

TEST(SaveConflictCheck, TimesAreShownInTheDevicesTimeZone) {
    {
        // A POSIX zone: nine hours ahead of UTC, no zone database needed.
        test_support::ScopedVariable zone("TZ", std::string("JST-9"));
        // The C library takes over a changed TZ for certain only when tzset is called.
        tzset();
        // 2023-11-14 22:13:20 UTC is 07:13 the next morning nine hours east.
        EXPECT_EQ(SaveConflictCheck::LocalDateTime(kNow), "2023-11-15 07:13");
        EXPECT_EQ(SaveConflictCheck::LocalDateTime(0), "");
        // Two and a half minutes after 07:13:20 is 07:15:50, shown as 07:15: seconds are cut off,
        // not rounded.
        SaveConflictCheck::Result result{Outcome::Conflict, kNow, kNow + 5 * kMinute / 2};
        EXPECT_EQ(SaveConflictCheck::DescribeTimes(result),
                  "currentTime [2023-11-15 07:13] localCopyTime [2023-11-15 07:15] diff minutes [2.5]");
    }
    // Stands outside the block because the variable gets its old value back at the block's end;
    // called inside, it would leave later tests in the zone set above.
    tzset();
}

}  // namespace
