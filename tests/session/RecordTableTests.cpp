/*
 * Checks how a RecordTable turns a struct into JSON text and back. Two small structs stand for
 * real records, and the table of the outer one uses the table of the inner one for its nested
 * members. The tests fix the exact text written, then what reading forgives by falling back to
 * defaults, and last what makes it refuse the whole record with a reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/RecordTable.h"

namespace {

enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 2 };

}  // namespace

// Has to be declared before SampleTable uses Colour as a member type. The last value bounds what
// is read: 0 to 2 are accepted, 3 and -1 are refused.
template <>
struct engine::EnumTraits<Colour> {
    static constexpr std::array<std::string_view, 3> names = {"Red", "Green", "Blue"};
    static constexpr Colour last = Colour::Blue;
};

namespace {

struct Cell {
    std::int32_t row = 0;
    std::int32_t col = 0;
    bool operator==(const Cell&) const = default;
};

// A record with a member of every kind a table knows.
struct Sample {
    std::int32_t count = 0;
    std::int64_t ticks = 0;
    bool flag = false;
    std::string name;
    Colour colour = Colour::Red;
    // None and an empty list differ in memory, but both are written as [].
    std::optional<std::vector<std::int32_t>> numbers;
    std::optional<std::vector<std::string>> words;
    Cell home;
    std::optional<Cell> away;
    std::vector<Cell> path;
    std::optional<std::vector<Cell>> visited;
};

// Built on the first call and kept for the rest of the run, so other tables can use the reference.
// The text "a cell" is what error messages call this record.
const RecordTable<Cell>& CellTable() {
    static const RecordTable<Cell> table =
        RecordTable<Cell>("a cell").Add("row", &Cell::row).Add("col", &Cell::col);
    return table;
}

// The order of the calls is the order of the members in the text. Constant writes a fixed value
// that has no member in Sample behind it, so "legacy" is false whatever the sample holds.
const RecordTable<Sample>& SampleTable() {
    static const RecordTable<Sample> table = RecordTable<Sample>("a sample")
                                                 .Add("count", &Sample::count)
                                                 .Add("ticks", &Sample::ticks)
                                                 .Constant("legacy", false)
                                                 .Add("flag", &Sample::flag)
                                                 .Add("name", &Sample::name)
                                                 .Add("colour", &Sample::colour)
                                                 .Add("numbers", &Sample::numbers)
                                                 .Add("words", &Sample::words)
                                                 .Add("home", &Sample::home, CellTable())
                                                 .Add("away", &Sample::away, CellTable())
                                                 .Add("path", &Sample::path, CellTable())
                                                 .Add("visited", &Sample::visited, CellTable());
    return table;
}

}  // namespace

TEST(RecordTable, WritesEveryMemberInTableOrderAndReadsItBack) {
    Sample sample;
    sample.count = -3;
    // Too large for 32 bits, so it shows that ticks keep their full width both ways.
    sample.ticks = 638000000000000000;
    sample.flag = true;
    sample.name = "moon";
    sample.colour = Colour::Blue;
    sample.numbers = std::vector<std::int32_t>{1, -1};
    sample.words = std::vector<std::string>{"a"};
    sample.home = {1, 2};
    sample.away = Cell{3, 4};
    sample.path = {{5, 6}};
    sample.visited = std::vector<Cell>{{7, 8}};
    const std::string text = SampleTable().WriteText(sample);
    EXPECT_EQ(text,
              R"({"count":-3,"ticks":638000000000000000,"legacy":false,"flag":true,"name":"moon","colour":2,)"
              R"("numbers":[1,-1],"words":["a"],"home":{"row":1,"col":2},"away":{"row":3,"col":4},)"
              R"("path":[{"row":5,"col":6}],"visited":[{"row":7,"col":8}]})");
    const std::optional<Sample> back = SampleTable().ReadText(text);
    ASSERT_TRUE(back);
    // Sample has no equality operator, so the record read back is compared by writing it again.
    EXPECT_EQ(SampleTable().WriteText(*back), text);
}

// The text no longer tells none from an empty list, or an absent cell from one at row 0, column 0.
TEST(RecordTable, NoneIsWrittenAsAnEmptyListOrADefaultObject) {
    EXPECT_EQ(
        SampleTable().WriteText(Sample{}),
        R"({"count":0,"ticks":0,"legacy":false,"flag":false,"name":"","colour":0,"numbers":[],"words":[],)"
        R"("home":{"row":0,"col":0},"away":{"row":0,"col":0},"path":[],"visited":[]})");
}

TEST(RecordTable, ReadsRecordsOfOtherVersionsTolerantly) {
    // Members missing, unknown or of another kind read as their defaults; nothing is refused.
    const std::optional<Sample> read = SampleTable().ReadText(
        R"({"count":"three","ticks":1.5,"flag":1,"name":7,"extra":{"x":1},"numbers":null,"away":null})");
    ASSERT_TRUE(read);
    // A wrong kind is not converted: 1.5 is not cut to 1, and a flag of 1 is not taken as true.
    EXPECT_EQ(read->count, 0);
    EXPECT_EQ(read->ticks, 0);
    EXPECT_FALSE(read->flag);
    EXPECT_EQ(read->name, "");
    EXPECT_EQ(read->colour, Colour::Red);
    EXPECT_FALSE(read->numbers);
    EXPECT_FALSE(read->away);
    EXPECT_EQ(read->home, Cell{});
    EXPECT_TRUE(read->path.empty());
    EXPECT_FALSE(read->visited);
}

// The line between forgiving and refusing: a plain member of the wrong kind becomes its default,
// but an enum number out of range, a list or object of the wrong shape, or a bad list element
// refuses the record.
TEST(RecordTable, TextThatCannotBeSuchARecordIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 4294967296 is 2 to the power of 32, which would become 0 if it were cut to 32 bits. A bad
    // element of "path" is reported under the cell table's name, not the member's.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"{", "not JSON"},
        {R"({"colour":3})", "\"colour\" is out of range"},
        {R"({"colour":-1})", "\"colour\" is out of range"},
        {R"({"numbers":{"a":1}})", "\"numbers\" is not a list"},
        {R"({"numbers":[1,"2"]})", "\"numbers\" holds a non-integer"},
        {R"({"numbers":[4294967296]})", "\"numbers\" holds an integer out of range"},
        {R"({"words":[1]})", "\"words\" holds a non-text"},
        {R"({"home":[1,2]})", "\"home\" is not an object"},
        {R"({"path":[{"row":1},2]})", "a cell is not an object"},
        {R"({"visited":{}})", "\"visited\" is not a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SampleTable().ReadText(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}
