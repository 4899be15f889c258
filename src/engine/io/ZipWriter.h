#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Builds a zip archive (deflate) from files on disk and bytes in memory, then writes it in one atomic
// step: the archive is made in memory and replaces the target only when complete.
class ZipWriter {
public:
    struct Result {
        bool ok = false;
        std::string error;

        explicit operator bool() const { return ok; }
    };

    // The file is read at once, so a later change to it does not reach the archive. Entry names must
    // be unique relative paths of plain names in UTF-8 ("logs/game.log"): no "..", "." or empty
    // part, no leading "/", no backslash, no control character; anything else is refused here.
    Result AddFile(std::string_view entryName, const std::filesystem::path& file);
    Result AddBytes(std::string_view entryName, std::string_view bytes);

    // The archive as bytes; also the building block of WriteTo.
    Result Build(std::string& archive) const;
    Result WriteTo(const std::filesystem::path& path) const;

    std::size_t EntryCount() const { return _entries.size(); }

private:
    std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace engine
