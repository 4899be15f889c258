// The preferences file (prefs.json in the user data folder), read back as every kind of value.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/Preferences.h"

// Writes the input byte for byte to prefs.json, loads it and reads four keys as string, int, float
// and bool. No result is compared, so the run fails only if a call crashes or throws.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    // The process id keeps fuzz processes running side by side out of each other's file.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("colony-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed at the end of this statement, before Load
    // reads it.
    std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Preferences::Reset();
    engine::Preferences::SetFolder(folder);
    engine::Preferences::Load();
    for (const char* key : {"language", "music", "a", ""}) {
        engine::Preferences::GetString(key);
        engine::Preferences::GetInt(key);
        engine::Preferences::GetFloat(key);
        engine::Preferences::GetBool(key);
    }
    return 0;
}
