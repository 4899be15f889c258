#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The collected log lines as a file a bug report can carry: "player_log.txt" (UTF-8 with a byte-order
// mark, each line ended by a line feed, replaced on every write) and, when that is larger than
// 10 MiB, "player_log.zip" holding it as the one entry "player_log.txt". Writes are serialised, so a
// zip always holds the file of the same write; nothing here holds the collector's line lock.
class LogFile {
public:
    static constexpr std::uint64_t MaxFileSizeBytes = 10485760;
    static constexpr const char* logsFileName = "player_log.txt";
    static constexpr const char* zipFileName = "player_log.zip";

    // The path to attach: the archive's when the log was zipped, else the log file's; none (logged)
    // when the log file could not be written.
    static std::optional<std::filesystem::path> Save(const std::vector<std::string>& lines,
                                                     const std::filesystem::path& folder);
    static void Delete(const std::filesystem::path& folder);
};
