/*
 * Runs the language table check over the shipped folder, which must give no problem, and over a
 * temporary copy with one edit in each of several tables. The shipped files stay untouched, and
 * because the copy starts without problems, what is reported must come from the edits. The last
 * test calls the placeholder and tag scans directly.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "text/LanguageTableCheck.h"

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const std::filesystem::path kShipped = std::filesystem::path(COLONY_CONTENT_DIR) / "Languages";

// Binary mode here and in Write keeps the bytes as they are, so an edited table differs from the
// shipped one in the edited row alone.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the check reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the table row of `key` (the whole line) by `row`; an empty row removes it.
void ReplaceRow(const std::filesystem::path& file, const std::string& key, const std::string& row) {
    std::string text = Read(file);
    // The line break before and the comma after make this match whole keys at the start of a line.
    // If nothing is found, npos + 1 wraps to 0, which the next line tests.
    const std::size_t start = text.find("\n" + key + ",") + 1;
    ASSERT_NE(start, 0u) << key;
    const std::size_t end = text.find('\n', start);
    text.replace(start, end + 1 - start, row.empty() ? "" : row + "\n");
    Write(file, text);
}

}  // namespace

TEST(LanguageTableCheck, TheShippedTablesHaveNoProblem) {
    EXPECT_THAT(LanguageTableCheck::CheckFolder(kShipped), IsEmpty());
}

TEST(LanguageTableCheck, EachFaultIsNamedWithItsTableAndKey) {
    TempFolder folder;
    std::filesystem::copy(kShipped, folder.Path());
    ReplaceRow(folder / "French.csv", "$General_Cancel", "");
    ReplaceRow(folder / "German.csv", "$Game_Resource_Food", "$Game_Resource_Food,Resource name,Nahrung {1}");
    ReplaceRow(folder / "Polish.csv", "$Game_Resource_Food",
               "$Game_Resource_Food,Resource name,<b>Jedzenie</b>");
    // Appending relies on the table ending in a line break; otherwise the new row would run into
    // the last one.
    Write(folder / "Italian.csv", Read(folder / "Italian.csv") + "$Not_In_English,,testo\n");
    Write(folder / "Spanish.csv", Read(folder / "Spanish.csv") + "$General_OK,,Vale\n");
    // One edit gives two problems: "{0:" never closes, so it does not format, yet the placeholder
    // scan still reads index 0 from it.
    ReplaceRow(folder / "Korean.csv", "$General_OK", "$General_OK,,{0:");
    std::filesystem::remove(folder / "Turkish.csv");
    EXPECT_THAT(
        LanguageTableCheck::CheckFolder(folder.Path()),
        UnorderedElementsAre("Languages/French.csv: $General_Cancel: missing (English has it)",
                             "Languages/German.csv: $Game_Resource_Food: names {1}, English none",
                             "Languages/Polish.csv: $Game_Resource_Food: other rich-text tags than English",
                             "Languages/Italian.csv: $Not_In_English: English has no such key",
                             "Languages/Spanish.csv: Unable to add string: $General_OK",
                             "Languages/Korean.csv: $General_OK: the text does not format with its arguments",
                             "Languages/Korean.csv: $General_OK: names {0}, English none",
                             "Languages/Turkish.csv: the table cannot be read"));
}

TEST(LanguageTableCheck, PlaceholdersAndTagsAreReadAsTheFormatterAndRichTextSeeThem) {
    EXPECT_EQ(LanguageTableCheck::Placeholders("{0} of {1,-6} and {{2}} or {12}"), (std::set<int>{0, 1, 12}));
    EXPECT_THAT(LanguageTableCheck::Placeholders("{x} {} {{"), IsEmpty());
    EXPECT_EQ(LanguageTableCheck::Tags("<size=20>a</size> <sprite name=res_food> 1 < 2 <>"),
              (std::multiset<std::string>{"<size=20>", "</size>", "<sprite name=res_food>"}));
}
