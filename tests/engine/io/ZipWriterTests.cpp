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
    EXPECT_TRUE(zip.AddBytes("logs/player.log", "x"));
    EXPECT_TRUE(zip.AddBytes("saves/gra\xC5\xBC 12:30.json", "x"));  // UTF-8 and a colon are fine
    EXPECT_TRUE(zip.AddBytes("a..b/.hidden", "x"));
    // Refused when added, not when the archive is built: nothing that could leave the folder it is
    // unpacked into, nothing an unpacker could misread.
    const std::pair<std::string, const char*> bad[] = {
        {"../outside", "an empty, \".\" or \"..\" part"},
        {"logs/../../outside", "an empty, \".\" or \"..\" part"},
        {"logs/..", "an empty, \".\" or \"..\" part"},
        {"./here", "an empty, \".\" or \"..\" part"},
        {"logs//x", "an empty, \".\" or \"..\" part"},
        {"logs/", "an empty, \".\" or \"..\" part"},
        {"..\\outside", "a backslash"},
        {"line\nbreak", "a control character"},
        {std::string("nul\0in", 6), "a control character"},
        {"del\x7F", "a control character"},
        {"bad\xFF", "not UTF-8"},
        {"over\xC0\xAF", "not UTF-8"},         // an overlong "/"
        {"cut\xE2\x82", "not UTF-8"},          // a truncated sequence
        {"half\xED\xA0\x80", "not UTF-8"},     // a surrogate
        {"big\xF4\x90\x80\x80", "not UTF-8"},  // above U+10FFFF
        {std::string(1025, 'x'), "longer than 1024 bytes"},
    };
    for (const auto& [name, problem] : bad) {
        const auto refused = zip.AddBytes(name, "x");
        EXPECT_FALSE(refused) << name;
        EXPECT_NE(refused.error.find(problem), std::string::npos) << refused.error;
        EXPECT_EQ(refused.error.find(name), std::string::npos) << "the name is not quoted";
    }
    EXPECT_FALSE(zip.AddFile("../x", temp / "missing.log"));
    auto repeated = zip.AddBytes("one", "y");
    EXPECT_FALSE(repeated);
    EXPECT_NE(repeated.error.find("Repeated entry name [one]"), std::string::npos);
    EXPECT_EQ(zip.EntryCount(), 4u);
    std::string archive;
    EXPECT_TRUE(zip.Build(archive));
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
