/*
 * Writes the lines as one text file, and as an archive too when the text is over the limit. Save
 * and Delete hold one mutex for their file work, so a delete cannot fall between the two writes of
 * a save.
 */
#include "diagnostics/LogFile.h"

#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

void RemoveLogged(const fs::path& path, const char* message) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    if (!fs::remove(path, ec) && ec) engine::Log::Error(std::string(message) + ec.message());
}

}  // namespace

std::optional<fs::path> LogFile::Save(const std::vector<std::string>& lines, const fs::path& folder) {
    const fs::path logPath = folder / logsFileName;
    const fs::path zipPath = folder / zipFileName;
    std::string text = "\xEF\xBB\xBF";
    std::size_t size = text.size();
    // One byte more for each line feed: lines of 10 and 20 bytes need 3 + 11 + 21 = 35.
    for (const std::string& line : lines) size += line.size() + 1;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }

    std::lock_guard lock(FileMutex());
    if (!engine::Files::WriteAtomic(logPath, text)) {
        engine::Log::Error("Failed to save log file: cannot write " + logPath.string());
        return std::nullopt;
    }
    // A text of exactly the limit stays plain; the byte-order mark counts towards it.
    if (text.size() <= MaxFileSizeBytes) return logPath;
    engine::ZipWriter zip;
    engine::ZipWriter::Result result = zip.AddBytes(logsFileName, text);
    if (result) result = zip.WriteTo(zipPath);  // replaces the old archive in one step
    if (!result) {
        engine::Log::Error("Failed to zip log file: " + result.error);
        // The plain file is already written, so a failed archive still leaves something to attach.
        return logPath;
    }
    return zipPath;
}

void LogFile::Delete(const fs::path& folder) {
    std::lock_guard lock(FileMutex());
    RemoveLogged(folder / logsFileName, "Failed to delete log file: ");
    RemoveLogged(folder / zipFileName, "Failed to delete zip file: ");
}
