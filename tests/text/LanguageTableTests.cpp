/*
 * Checks how the text of a language table is parsed into a map from key to text. A repeated key or
 * a row without one costs that row alone, while a fault in the header or the quoting rejects the
 * whole table with one log line. LogRecorder collects what is logged, so it is created before the
 * call to Parse.
 */
#include <gmock/gmock.h>

#include "TextTestSupport.h"
#include "engine/io/Files.h"
#include "text/LanguageTable.h"

namespace {

using text_test::LogRecorder;

// The fixture must exist, since the optional from ReadFile is dereferenced as it is.
std::string Fixture(const std::string& name) {
    return *engine::Files::ReadFile(std::string(COLONY_FIXTURES_DIR) + "/languages/Languages/" + name);
}

}  // namespace

TEST(LanguageTable, AwkwardButValidTableReadsEveryText) {
    LogRecorder log;
    const std::optional<LanguageTable::Strings> strings =
        LanguageTable::Parse(Fixture("Polish.csv"), "Polish");
    ASSERT_TRUE(strings);

    const LanguageTable::Strings expected{
        {"$Plain", "Zwykły tekst"},                 // the first key, behind a byte-order mark
        {"$Comma", "Tak, jasne"},                   // quoted comma
        {"$Lines", "Pierwsza linia\nDruga linia"},  // quoted line break, kept as it is
        {"$Quotes", "Powiedział \"cześć\""},        // doubled quotes
        {"$Twice", "pierwszy"},                     // the first of three
        {"$Args", "Witaj, {0}!"},
        {"$Short", ""},  // a row without its value column
    };
    EXPECT_EQ(*strings, expected);  // the row without a key is skipped
    // The key stands in three rows: the first wins and the two later ones log an error each. The
    // total of 2 below shows that the row without a key logs no error.
    EXPECT_EQ(log.Count("Unable to add string: $Twice"), 2);
    EXPECT_EQ(log.Errors(), 2);
}

TEST(LanguageTable, TablesTheReaderRejectsAreLoggedAndGiveNothing) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The second value is a label printed on failure. The test checks how the log line begins, not
    // the reason that follows.
    const Case cases[] = {
        {Fixture("German.csv"), "value"},  // a "text" column instead of "value"
        {"additional information,value\nnote,text\n", "key"},
        {"", "header"},
        {"key,value\n$A,\"never closed\n", "quote"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_EQ(LanguageTable::Parse(c.text, "Broken"), std::nullopt) << c.why;
        ASSERT_EQ(log.lines.size(), 1U) << c.why;
        EXPECT_THAT(log.lines[0], ::testing::StartsWith("Language table [Broken] rejected: ")) << c.why;
    }
}

TEST(LanguageTable, ColumnsAreFoundByNameInAnyOrder) {
    const auto strings = LanguageTable::Parse("value,key\nHello,$Hi\n", "Reordered");
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->at("$Hi"), "Hello");
}

TEST(LanguageTable, ShippedEnglishTableReadsCleanly) {
    const std::optional<std::string> text =
        engine::Files::ReadFile(std::string(COLONY_CONTENT_DIR) + "/Languages/English.csv");
    ASSERT_TRUE(text);
    LogRecorder log;
    const auto strings = LanguageTable::Parse(*text, "English");
    ASSERT_TRUE(strings);
    // An empty log also rules out repeated keys, since a repeat is logged as an error.
    EXPECT_EQ(log.lines.size(), 0U);
    EXPECT_EQ(strings->at("$General_OK"), "OK");
    for (const auto& [key, value] : *strings) {
        // Rows without a key do not reach the map, so front has a character to read.
        EXPECT_EQ(key.front(), '$') << key;
        EXPECT_FALSE(value.empty()) << key;
    }
}
