/*
 * Checks the JSON reader and writer of SimpleState against a golden record and against short texts
 * written by hand. FromJson gives no value for a text it refuses, while a record it accepts can
 * still be turned down by SessionStateStore::Validate, which returns a value when it objects. The
 * tests keep these two stages apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "SessionTestSupport.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

TEST(SimpleStateJsonTest, TheGoldenRecordReadsBackToTheSameBytes) {
    std::optional<SimpleState> record = SimpleStateJson::FromJson(GoldenRecord("session_state.json"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(SimpleStateJson::ToJson(*record), GoldenRecord("session_state.json"));
    EXPECT_FALSE(SessionStateStore::Validate(*record).has_value());
}

TEST(SimpleStateJsonTest, AbsentMembersReadAsZeroFalseOrNone) {
    // The unknown member holds a list, so the reader has to skip a whole nested value and not just
    // a number.
    std::optional<SimpleState> record = SimpleStateJson::FromJson("{\"turn\":3,\"unknown\":[1]}");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->turn, 3);
    EXPECT_EQ(record->timestamp, 0);
    EXPECT_FALSE(record->settlersTaken);
    EXPECT_FALSE(record->surface.has_value());
    EXPECT_FALSE(record->turnBartersTaken.has_value());
    EXPECT_FALSE(record->score.has_value());
    EXPECT_EQ(record->mission, "");
    // Reading succeeds but validation objects: defaults alone do not make a valid record.
    EXPECT_TRUE(SessionStateStore::Validate(*record).has_value());
}

TEST(SimpleStateJsonTest, IllShapedListsAreNotARecord) {
    // All of these are well-formed JSON, so a syntax check alone would let them through;
    // 99999999999, for one, is a number but exceeds the 32-bit maximum of 2147483647.
    const char* texts[] = {
        "[]",
        "{\"surface\":\"0,1\"}",
        "{\"surface\":[0,1.5]}",
        "{\"resources\":[0,99999999999]}",
        "{\"turnBartersTaken\":[1]}",
        "{\"turnBuildedCoords\":[3]}",
        "{\"score\":[]}",
        "{\"score\":{\"scoreChanges\":[{\"reason\":9}]}}",
        "{\"score\":{\"scoreChanges\":[{\"context\":{\"building\":40}}]}}",
    };
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(SimpleStateJson::FromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SimpleStateJsonTest, EveryCutOfARecordIsRefusedOrChecked) {
    const std::string golden = GoldenRecord("session_state.json");
    // Length 0 covers empty input and the last cut drops one character, so the golden text has to
    // end with its closing brace for that cut to be incomplete.
    for (std::size_t length = 0; length < golden.size(); ++length) {
        std::optional<SimpleState> record = SimpleStateJson::FromJson(golden.substr(0, length));
        EXPECT_FALSE(record.has_value()) << length;
    }
}
