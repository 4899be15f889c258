#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "engine/io/ZipWriter.h"
#include "support/TempFolder.h"

using engine::ZipWriter;
namespace fs = std::filesystem;

namespace {

// Every entry of the archive by name, read with libzip itself.
std::map<std::string, std::string> ReadArchive(const fs::path& path) {
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = bytes;
    }
    zip_close(archive);
    return entries;
}

}  // namespace

TEST(ZipWriter, ArchiveOfFilesAndBytesReadsBack) {
    TempFolder temp;
    const std::string log(200000, 'L');
    std::ofstream(temp / "player.log", std::ios::binary) << log;
    ZipWriter zip;
    ASSERT_TRUE(zip.AddFile("player.log", temp / "player.log"));
    ASSERT_TRUE(zip.AddBytes("notes/info.txt", std::string("a\0b", 3)));
    const fs::path archive = temp / "t_player.log.zip";
    auto result = zip.WriteTo(archive);
    ASSERT_TRUE(result) << result.error;
    EXPECT_LT(fs::file_size(archive), log.size());  // deflated
    auto entries = ReadArchive(archive);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["player.log"], log);
    EXPECT_EQ(entries["notes/info.txt"], std::string("a\0b", 3));
}

TEST(ZipWriter, BadEntriesAreRefused) {
    TempFolder temp;
    ZipWriter zip;
    EXPECT_FALSE(zip.AddFile("missing.log", temp / "missing.log"));
    EXPECT_FALSE(zip.AddBytes("", "x"));
    EXPECT_FALSE(zip.AddBytes("/absolute", "x"));
    EXPECT_TRUE(zip.AddBytes("one", "x"));
    auto repeated = zip.AddBytes("one", "y");
    EXPECT_FALSE(repeated);
    EXPECT_NE(repeated.error.find("Repeated entry name [one]"), std::string::npos);
    EXPECT_EQ(zip.EntryCount(), 1u);
}

TEST(ZipWriter, FailedWriteLeavesTheOldArchive) {
    TempFolder temp;
    ZipWriter zip;
    ASSERT_TRUE(zip.AddBytes("a.txt", "x"));
    const fs::path taken = temp / "taken.zip";
    fs::create_directory(taken);
    EXPECT_FALSE(zip.WriteTo(taken));
    EXPECT_TRUE(fs::is_directory(taken));
    EXPECT_FALSE(ZipWriter().WriteTo(temp / "empty.zip"));
    EXPECT_FALSE(fs::exists(temp / "empty.zip"));
}
