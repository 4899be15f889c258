#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The per-user key-value store of small settings (language, volumes, flags). Values are typed: a
// key holds a text, an integer or a float, and reading it as another type gives the default.
// Booleans are the texts "True" and "False"; any other stored value reads as the default.
//
// The store is loaded from "prefs.json" in its folder on first use and written back by Save (the app
// also saves on quit and pause). A damaged file is logged, kept aside as "prefs.json.bad" and the
// store starts empty. Thread-safe; Save writes atomically.
class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store if anything changed since it was loaded or last saved; false when the write failed.
    static bool Save();
    // Replaces the in-memory values with those of the file (unsaved changes are lost).
    static void Load();

    // Where "prefs.json" lives; default (empty) is the user data folder. Changing it drops the
    // in-memory values without saving: the next access loads from the new folder.
    static void SetFolder(const std::filesystem::path& folder);
    // Drops the in-memory values without saving, as a restart of the app would.
    static void Reset();
};

}  // namespace engine
