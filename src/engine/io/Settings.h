#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine {

// The game's settings: "settings.json" in the user data folder, a JSON object put there by hand or by
// an installer, with any setting overridden by an environment variable. The game only reads it: it
// never writes, moves or rewrites the file, whatever it holds. Settings may be secrets (service
// credentials), so no value is ever logged, and neither is a parse message that could quote one.
//
// The file is read once, on first use; Reload reads it again. A file larger than MAX_BYTES, nested
// deeper than MAX_DEPTH or not a JSON object counts as damaged, and one that cannot be read
// (permission, I/O error) as unreadable: either is logged once and then holds no settings.
// Thread-safe.
class Settings {
public:
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    static constexpr int MAX_DEPTH = 16;

    enum class FileState { Missing, Read, Unreadable, Damaged };

    // The environment variable when it is set and not empty, else the file's top-level member of that
    // name when it is a text; none otherwise. Either name may be empty to skip that source.
    static std::optional<std::string> Text(std::string_view member, std::string_view environment);
    // The file's top-level member as it stands (any JSON type); none when it is absent or the file held
    // no settings.
    static std::optional<Json::Value> Member(std::string_view member);

    // What the last read of the file found.
    static FileState State();
    static std::filesystem::path File();
    // Forgets what was read; the next use reads the file again (tests, a changed user data folder).
    static void Reload();
};

}  // namespace engine
