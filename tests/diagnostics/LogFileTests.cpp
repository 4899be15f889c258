/*
 * Saves lines to a temporary folder and checks what lands on disk: always a text file on success,
 * with a zip of it beside it when the text is large. Save returns the path of the file to use, or
 * none after logging a failure, and Delete clears both files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DiagnosticsTestSupport.h"
#include "diagnostics/LogFile.h"
#include "engine/io/Files.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"
#include "support/ZipEntries.h"

namespace {

namespace fs = std::filesystem;

// Lines of 1 KiB - 1 characters, so each takes exactly 1 KiB with its line feed.
std::vector<std::string> LinesOfMiB(double mebibytes) {
    // 1024 lines of 1 KiB make one MiB, so 10.5 gives 10752 lines; a fraction of a line is cut
    // off.
    const std::size_t count = static_cast<std::size_t>(mebibytes * 1024);
    return std::vector<std::string>(count, std::string(1023, 'x'));
}

TEST(LogFileTest, TheFileHoldsABomAndEveryLineEndedByALineFeed) {
    TempFolder folder;
    const auto path = LogFile::Save({"one", "two\ntrace"}, folder.Path());
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder / "player_log.txt");
    // The line feed inside "two\ntrace" is kept as it is; one more is added only at the end of
    // each entry.
    EXPECT_EQ(engine::Files::ReadFile(*path), "\xEF\xBB\xBFone\ntwo\ntrace\n");
}

TEST(LogFileTest, NineMebibytesStayTextElevenAreZipped) {
    TempFolder folder;
    const auto small = LogFile::Save(LinesOfMiB(9), folder.Path());
    ASSERT_TRUE(small);
    EXPECT_EQ(small->filename(), "player_log.txt");
    EXPECT_FALSE(fs::exists(folder / "player_log.zip"));

    const auto large = LogFile::Save(LinesOfMiB(11), folder.Path());
    ASSERT_TRUE(large);
    // The zip's path is returned for the large log, but the text file stays beside it, as the
    // comparison below needs.
    EXPECT_EQ(*large, folder / "player_log.zip");
    const auto entries = test_support::ZipEntries(engine::Files::ReadFile(*large).value_or(""));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "player_log.txt");
    // Compared inside EXPECT_TRUE so that a mismatch does not print 11 MiB of text.
    EXPECT_TRUE(entries[0].second == engine::Files::ReadFile(folder / "player_log.txt"));
    // The byte order mark takes 3 bytes and the lines exactly 11 MiB.
    EXPECT_EQ(entries[0].second.size(), 3u + 11u * 1024 * 1024);
}

TEST(LogFileTest, AnUnwritableFolderIsLoggedAndGivesNone) {
    TempFolder folder;
    ASSERT_TRUE(engine::Files::WriteAtomic(folder / "blocker", "a file where the folder should be"));
    test_support::LogRecorder log;
    EXPECT_FALSE(LogFile::Save({"line"}, folder / "blocker"));
    EXPECT_TRUE(log.Contains("Failed to save log file: "));
}

TEST(LogFileTest, DeleteRemovesBothFilesAndMindsNeither) {
    TempFolder folder;
    // 10.5 MiB is enough to get a zip, so both files exist before the delete.
    ASSERT_TRUE(LogFile::Save(LinesOfMiB(10.5), folder.Path()));
    ASSERT_TRUE(fs::exists(folder / "player_log.zip"));
    LogFile::Delete(folder.Path());
    EXPECT_FALSE(fs::exists(folder / "player_log.txt"));
    EXPECT_FALSE(fs::exists(folder / "player_log.zip"));
    test_support::LogRecorder log;
    // The second delete finds neither file and must not log an error about it.
    LogFile::Delete(folder.Path());
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
