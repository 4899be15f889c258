#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Json.h"
#include "support/LogRecorder.h"

using engine::Json;

TEST(Json, ParseOfBrokenTextIsEmptyAndLogged) {
    test_support::LogRecorder logged;
    const std::vector<std::string>& lines = logged.lines;
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} trailing"}) {
        EXPECT_EQ(Json::Parse(text, "test"), std::nullopt) << text;
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("[JSON] Parse failed (test): ", 0), 0u) << lines[0];
}

TEST(Json, NestingDepthCountsBracketsOutsideTexts) {
    const std::pair<std::string, int> cases[] = {
        {"1", 0},
        {"{}", 1},
        {R"({"a":[1,{"b":[]}],"c":{}})", 4},
        {R"(["[[[", "\"[[", {}])", 2},
        {"]]]}[", 1},
        {std::string(100000, '['), 100000},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(Json::NestingDepth(text), depth) << text.substr(0, 40);
}

TEST(Json, ParseKeepsMembersInTheirOrder) {
    auto value = Json::Parse(R"({"zeta":1,"alpha":2,"mid":3})");
    ASSERT_TRUE(value);
    EXPECT_EQ(Json::Dump(*value), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(Json, TolerantReadsGiveTheDefaultForMissingOrIllTypedMembers) {
    auto record = *Json::Parse(R"({"turn":7,"name":"Mars","done":true,"ratio":0.5,"big":4294967296,
                                  "negative":-1,"list":[1,2,3],"mixed":[1,"x"],"nothing":null,"huge":1e300})");
    EXPECT_EQ(Json::Get(record, "turn", 0), 7);
    EXPECT_EQ(Json::Get(record, "missing", 42), 42);
    EXPECT_EQ(Json::Get(record, "name", 0), 0);
    EXPECT_EQ(Json::Get<std::string>(record, "name", ""), "Mars");
    EXPECT_EQ(Json::Get<std::string>(record, "turn", "none"), "none");
    EXPECT_EQ(Json::Get(record, "done", false), true);
    EXPECT_EQ(Json::Get(record, "turn", false), false);  // a number is not a boolean
    EXPECT_EQ(Json::Get(record, "ratio", 0), 0);         // a float is not an integer
    EXPECT_FLOAT_EQ(Json::Get(record, "ratio", 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Json::Get(record, "turn", 0.0f), 7.0f);  // an integer is a fine float
    EXPECT_EQ(Json::Get(record, "big", -1), -1);             // does not fit 32 bits
    EXPECT_EQ(Json::Get<std::int64_t>(record, "big", -1), 4294967296);
    EXPECT_EQ(Json::Get<unsigned>(record, "negative", 9u), 9u);
    EXPECT_EQ(Json::Get(record, "list", std::vector<int>{}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Json::Get(record, "mixed", std::vector<int>{0}), (std::vector<int>{0}));
    EXPECT_EQ(Json::Get(record, "nothing", 5), 5);
    EXPECT_EQ(Json::Get(record, "huge", 1.5f), 1.5f);  // does not fit a float
    EXPECT_EQ(Json::Get(record, "huge", 1.5), 1e300);
}

TEST(Json, ReadsFromSomethingThatIsNotAnObjectGiveTheDefault) {
    EXPECT_EQ(Json::Get(Json::Value::array({1, 2}), "0", 3), 3);
    EXPECT_EQ(Json::Get(Json::Value(), "a", 3), 3);
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfFailing) {
    Json::Value value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(Json::Dump(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}
