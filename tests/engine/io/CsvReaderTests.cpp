/*
 * Feeds CSV text to the reader at two levels: Parse gives a table of strings, and Read goes on to
 * fill typed records through a list of columns. Both results convert to true on success and
 * otherwise hold an error text, so the tests check that before they touch the records.
 */
#include <gtest/gtest.h>

#include "engine/io/CsvReader.h"

using engine::CsvReader;

namespace {

struct Entry {
    std::string key;
    // The start value tells a column that is absent, which leaves it alone, from a field that is
    // present but empty.
    std::string info = "unset";
    std::string value;
};

// The flag marks required columns: a header without "value" is an error, one without "additional
// information" is not.
const std::vector<CsvReader::Column<Entry>> ENTRY_COLUMNS = {
    {"key", &Entry::key, true},
    {"additional information", &Entry::info, false},
    {"value", &Entry::value, true},
};

}  // namespace

TEST(CsvReader, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
    // The byte order mark can stand right before "key" because k is no hex digit; a letter from a
    // to f would be read as part of the last escape.
    const std::string text =
        "\xEF\xBB\xBFkey,additional information,value\r\n"
        "$A,,\"one, two\"\r\n"
        "$B,note,\"say \"\"hi\"\"\"\r\n"
        "$C,,\"first line\nsecond line\r\nthird\"\n"
        "$D,, spaced  \n";
    auto result = CsvReader::Read(text, ENTRY_COLUMNS);
    ASSERT_TRUE(result) << result.error;
    const auto& entries = *result.records;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "$A");  // the BOM is not part of the first header name
    EXPECT_EQ(entries[0].value, "one, two");
    EXPECT_EQ(entries[1].info, "note");
    EXPECT_EQ(entries[1].value, "say \"hi\"");
    EXPECT_EQ(entries[2].value, "first line\nsecond line\r\nthird");
    EXPECT_EQ(entries[3].value, " spaced  ");
}

TEST(CsvReader, ColumnsAreFoundByNameInAnyOrder) {
    auto result = CsvReader::Read("value,key\nhello,$Hi\n", ENTRY_COLUMNS);
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.records->size(), 1u);
    EXPECT_EQ((*result.records)[0].key, "$Hi");
    EXPECT_EQ((*result.records)[0].value, "hello");
    EXPECT_EQ((*result.records)[0].info, "unset");  // optional column absent
}

TEST(CsvReader, ShortRecordsReadEmptyFieldsAndBlankLinesAreSkipped) {
    // Records take the width of the header, here three: "1" is filled up with two empty fields,
    // and the 5 in "2,3,4,5" is dropped.
    auto result = CsvReader::Parse("a,b,c\n1\n\n2,3,4,5\r\n\r\n");
    ASSERT_TRUE(result) << result.error;
    const auto& table = *result.table;
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.records[0], (std::vector<std::string>{"1", "", ""}));
    EXPECT_EQ(table.records[1], (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(table.RecordMap(1).at("c"), "4");
}

TEST(CsvReader, ALoneCarriageReturnAlsoEndsARecord) {
    // Only a carriage return outside quotes ends a record. The last record also counts without a
    // line end.
    auto result = CsvReader::Parse("a,b\r1,2\r3,\"x\ry\"");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.table->records, (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "x\ry"}}));
}

TEST(CsvReader, UnquotedQuotesAreKeptAsText) {
    // A quote opens a quoted field only at the field's start; here it follows the 5.
    auto result = CsvReader::Parse("key,value\n$A,5\" screen\n");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.table->records[0][1], "5\" screen");
}

TEST(CsvReader, MalformedTablesAreRejectedWithAReason) {
    // For an unclosed quote the error names the line where the quote opened, 2, although the
    // reader runs on to the end of the text.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"key,value\n$A,\"never closed\n$B,x\n", "Unterminated quoted field starting on line 2"},
        {"key,value\n$A,\"closed\" trailing\n", "Unexpected text after a closing quote on line 2"},
        {"", "The table has no header row"},
        {"\xEF\xBB\xBF\r\n", "The table has no header row"},
        {"key,,value\n", "Empty column name in the header on line 1"},
        {"key,value,key\n", "Repeated column name [key] in the header"},
        {"key,additional information\n$A,x\n", "Missing required column [value]"},
    };
    for (const auto& c : cases) {
        auto result = CsvReader::Read(c.text, ENTRY_COLUMNS);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}
