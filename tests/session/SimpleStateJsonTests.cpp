#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

namespace {

std::string Golden() {
    return engine::Files::ReadFile(std::filesystem::path(COLONY_FIXTURES_DIR) / "records" / "session_state.json")
        .value_or("");
}

}  // namespace

TEST(SimpleStateJsonTest, TheGoldenRecordReadsBackToTheSameBytes) {
    std::optional<SimpleState> record = SimpleStateJson::FromJson(Golden());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(SimpleStateJson::ToJson(*record), Golden());
    EXPECT_FALSE(SessionStateStore::Validate(*record).has_value());
}

TEST(SimpleStateJsonTest, AbsentMembersReadAsZeroFalseOrNone) {
    std::optional<SimpleState> record = SimpleStateJson::FromJson("{\"turn\":3,\"unknown\":[1]}");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->turn, 3);
    EXPECT_EQ(record->timestamp, 0);
    EXPECT_FALSE(record->settlersTaken);
    EXPECT_FALSE(record->surface.has_value());
    EXPECT_FALSE(record->turnBartersTaken.has_value());
    EXPECT_FALSE(record->score.has_value());
    EXPECT_EQ(record->mission, "");
    EXPECT_TRUE(SessionStateStore::Validate(*record).has_value());
}

TEST(SimpleStateJsonTest, IllShapedListsAreNotARecord) {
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
    const std::string golden = Golden();
    for (std::size_t length = 0; length < golden.size(); ++length) {
        std::optional<SimpleState> record = SimpleStateJson::FromJson(golden.substr(0, length));
        EXPECT_FALSE(record.has_value()) << length;
    }
}
