#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"

using engine::JsonReader;
using ::testing::ElementsAre;

namespace {

JsonReader::Value Doc(const char* text) { return JsonReader::Value::parse(text); }

}  // namespace

TEST(JsonReader, NodesKnowTheirPaths) {
    const auto doc = Doc(R"({"looks": {"building/House/0": {"parts": [{"at": [0, 1, 2]}]}}})");
    JsonReader reader;
    const JsonReader::Node root = reader.Root(doc);
    const JsonReader::Node part = root["looks"].Entry("building/House/0")["parts"][0];
    EXPECT_EQ(part.Path(), R"($.looks["building/House/0"].parts[0])");
    EXPECT_EQ(part["at"][2].Path(), R"($.looks["building/House/0"].parts[0].at[2])");
    EXPECT_EQ(part["at"][2]->get<int>(), 2);
    const JsonReader::Node missing = part["colour"]["r"];
    EXPECT_FALSE(missing.Exists());
    EXPECT_TRUE(missing.IsAbsent());
    EXPECT_EQ(missing.Path(), R"($.looks["building/House/0"].parts[0].colour.r)");
    EXPECT_FALSE(part["at"][7].Exists());
    EXPECT_TRUE(reader.Ok());
}

TEST(JsonReader, TypedReadsTakeTheFallbackAndRecordAFaultForTheWrongKind) {
    struct Case {
        const char* value;
        std::function<std::string(const JsonReader::Node&)> read;
        std::string expected;
        std::string fault;  // empty: none
    };
    auto text = [](const JsonReader::Node& n) { return n.Text("fallback"); };
    auto flag = [](const JsonReader::Node& n) { return std::string(n.Bool(true) ? "true" : "false"); };
    auto integer = [](const JsonReader::Node& n) { return std::to_string(n.Int(-1)); };
    auto number = [](const JsonReader::Node& n) { return std::to_string(n.Number(-1.0f)); };
    const Case cases[] = {
        {R"("abc")", text, "abc", ""},
        {"null", text, "fallback", "$.v: is not a text"},
        {"3", text, "fallback", "$.v: is not a text"},
        {"false", flag, "false", ""},
        {"1", flag, "true", "$.v: is not true or false"},
        {"-7", integer, "-7", ""},
        {"2147483647", integer, "2147483647", ""},
        {"2147483648", integer, "-1", "$.v: is not an integer"},
        {"-2147483649", integer, "-1", "$.v: is not an integer"},
        {"1.5", integer, "-1", "$.v: is not an integer"},
        {R"("4")", integer, "-1", "$.v: is not an integer"},
        {"0.25", number, "0.250000", ""},
        {"4", number, "4.000000", ""},
        {"1e300", number, "-1.000000", "$.v: is not a number"},
        {"[1]", number, "-1.000000", "$.v: is not a number"},
    };
    for (const Case& c : cases) {
        const auto doc = JsonReader::Value::parse(std::string(R"({"v": )") + c.value + "}");
        JsonReader reader;
        EXPECT_EQ(c.read(reader.Root(doc)["v"]), c.expected) << c.value;
        const std::vector<std::string> faults =
            c.fault.empty() ? std::vector<std::string>{} : std::vector{c.fault};
        EXPECT_EQ(reader.Errors(), faults) << c.value;
    }
    // A missing member is the fallback without a fault.
    const auto empty = Doc("{}");
    JsonReader reader;
    EXPECT_EQ(reader.Root(empty)["v"].Int(9), 9);
    EXPECT_TRUE(reader.Ok());
}

TEST(JsonReader, EveryFaultIsCollectedWithTheSourceNamed) {
    const auto doc = Doc(R"({"a": "x", "b": [1, "two", 3], "c": {"d": true}})");
    JsonReader reader("moon.json");
    const JsonReader::Node root = reader.Root(doc);
    root["a"].Int();
    for (const JsonReader::Node& element : root["b"].Elements()) element.Int();
    root["c"]["d"].Number();
    root.Error("the look has no parts");
    EXPECT_THAT(reader.Errors(),
                ElementsAre("moon.json: $.a: is not an integer", "moon.json: $.b[1]: is not an integer",
                            "moon.json: $.c.d: is not a number", "moon.json: $: the look has no parts"));
}

TEST(JsonReader, MembersNobodyAskedForAreReportedWithTheirPaths) {
    const auto doc = Doc(R"({
        "buildings": [{"key": "house", "templats": ["a"], "info": {"name": "n", "bonus": [1]}}],
        "materials": {"grey": {"colour": "#808080", "shine": 2}},
        "skipped": {"anything": 1},
        "handedOn": {"deep": {"deeper": [{"x": 1}]}}
    })");
    JsonReader reader;
    const JsonReader::Node root = reader.Root(doc);
    for (const JsonReader::Node& building : root["buildings"].Elements()) {
        building["key"].Text();
        building["templates"].Elements();  // misspelt in the file: not there
        building["info"]["name"].Text();
    }
    for (const auto& [name, material] : root["materials"].Members()) material["colour"].Text();
    root["skipped"];  // asked for, but none of its members: each is reported
    root["handedOn"].MarkAllRead();
    root["neverThere"].Int();  // asked for and missing: no fault
    reader.ReportUnreadMembers();
    EXPECT_THAT(
        reader.Errors(),
        ElementsAre("$.buildings[0].templats: unknown member", "$.buildings[0].info.bonus: unknown member",
                    R"($.materials["grey"].shine: unknown member)", "$.skipped.anything: unknown member"));
}

TEST(JsonReader, AMemberLeftUnreadAtTheTopIsReportedOnceNotItsInsides) {
    const auto doc = Doc(R"({"known": 1, "unknown": {"a": 1, "b": {"c": 2}}})");
    JsonReader reader;
    reader.Root(doc)["known"].Int();
    reader.ReportUnreadMembers();
    EXPECT_THAT(reader.Errors(), ElementsAre("$.unknown: unknown member"));
}

TEST(JsonReader, TextThatIsNotJsonIsOneFault) {
    JsonReader reader("levels.json");
    EXPECT_FALSE(reader.Parse("{\"a\": ").has_value());
    EXPECT_THAT(reader.Errors(), ElementsAre("levels.json: $: is not JSON"));
    JsonReader good;
    std::optional<JsonReader::Node> root = good.Parse(R"({"a": [true]})");
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE((*root)["a"][0].Bool(false));
}
