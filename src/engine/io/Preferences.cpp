/*
 * Keeps typed values in one process-wide store that mirrors a JSON file. Getters and setters take
 * the store's mutex and then load the file if that has not happened yet, so nothing has to be
 * called before the first access. Changes stay in memory and only raise a dirty flag; Save turns
 * the map back into JSON and lowers the flag once the write succeeded. SetFolder and Reset put the
 * store back in its unloaded state, so the next access reads from disk again.
 */
#include "engine/io/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_NAME = "prefs.json";
constexpr const char* TRUE_TEXT = "True";
constexpr const char* FALSE_TEXT = "False";

using Value = std::variant<std::string, int, float>;

// The mutex guards all the other fields. `loaded` means a load was attempted, even if it found no
// usable file; `dirty` means `values` was changed since the last load or successful save.
struct Store {
    std::mutex mutex;
    fs::path folder;
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
};

// Built on the first call, which the language makes thread-safe, so the mutex exists before anyone
// locks it.
Store& TheStore() {
    static Store store;
    return store;
}

fs::path FilePath(const Store& store) {
    return (store.folder.empty() ? Files::UserDataPath() : store.folder) / FILE_NAME;
}

void KeepAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".bad";
    std::error_code ec;
    // The error_code overload does not throw: a failed rename is logged and loading still ends
    // with an empty store.
    fs::rename(path, aside, ec);
    if (ec) Log::Error("[Preferences] Cannot keep the damaged file aside: " + ec.message());
}

// The caller must hold the mutex.
void LoadLocked(Store& store) {
    store.values.clear();
    // Set before the file is read, so a missing or damaged file counts as loaded and is not tried
    // again on each access.
    store.loaded = true;
    store.dirty = false;
    const fs::path path = FilePath(store);
    auto text = Files::ReadFile(path);
    if (!text) return;
    auto json = Json::Parse(*text, "preferences");
    if (!json || !json->is_object()) {
        Log::Error("[Preferences] Damaged file [" + path.string() + "], kept as " + FILE_NAME +
                   ".bad; starting empty");
        KeepAside(path);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            store.values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            // The type follows how the number is written: 2 becomes an int and 2.0 a float, so
            // GetFloat on the first gives its default. 3000000000 is above the int range and is
            // ignored.
            store.values[key] = value.get<int>();
        } else if (value.is_number_float() &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // The range was checked as a double, because converting a value such as 1e39, beyond
            // the largest float, would be undefined.
            store.values[key] = static_cast<float>(value.get<double>());
        } else {
            // An ignored entry never enters the map, so the next Save that writes leaves it out of
            // the file.
            Log::Warning("[Preferences] Ignored the value of [" + key +
                         "]: not a text, 32-bit integer or float");
        }
    }
}

// Does not lock: the caller already holds the mutex, and a std::mutex must not be locked twice by
// one thread.
Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) LoadLocked(store);
    return store;
}

template <typename T>
T GetTyped(std::string_view key, T defaultValue) {
    std::lock_guard lock(TheStore().mutex);
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void SetTyped(std::string_view key, Value value) {
    std::lock_guard lock(TheStore().mutex);
    Store& store = Loaded();
    auto it = store.values.find(key);
    // Variants are equal only when type and value both match, so replacing the int 1 by the float
    // 1.0 still counts as a change.
    if (it != store.values.end() && it->second == value) return;
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.dirty = true;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped<std::string>(key, std::string(defaultValue));
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return GetTyped<int>(key, defaultValue); }

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}

bool Preferences::GetBool(std::string_view key, bool defaultValue) {
    // A missing key or a number yields a text equal to neither spelling and so ends at the
    // default, as does "true" in lower case.
    const std::string text = GetTyped<std::string>(key, std::string());
    if (text == TRUE_TEXT) return true;
    if (text == FALSE_TEXT) return false;
    return defaultValue;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    SetTyped(key, std::string(value));
}
void Preferences::SetInt(std::string_view key, int value) { SetTyped(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { SetTyped(key, value); }
void Preferences::SetBool(std::string_view key, bool value) {
    SetTyped(key, std::string(value ? TRUE_TEXT : FALSE_TEXT));
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    store.dirty = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(TheStore().mutex);
    // Loads first even though everything goes: otherwise the file's values would come back on the
    // next access.
    Store& store = Loaded();
    if (store.values.empty()) return;
    store.values.clear();
    store.dirty = true;
}

bool Preferences::Save() {
    std::lock_guard lock(TheStore().mutex);
    Store& store = TheStore();
    // A store that was never loaded holds no changes, so there is no need to read the file here.
    if (!store.loaded || !store.dirty) return true;
    Json::Value json = Json::Value::object();
    for (const auto& entry : store.values) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // On failure `dirty` stays set, so a later Save tries again.
    if (!Files::WriteAtomic(FilePath(store), Json::Dump(json, 1))) {
        Log::Error("[Preferences] Save failed");
        return false;
    }
    store.dirty = false;
    return true;
}

void Preferences::Load() {
    std::lock_guard lock(TheStore().mutex);
    LoadLocked(TheStore());
}

void Preferences::SetFolder(const fs::path& folder) {
    std::lock_guard lock(TheStore().mutex);
    Store& store = TheStore();
    store.folder = folder;
    store.values.clear();
    store.loaded = false;
    store.dirty = false;
}

void Preferences::Reset() {
    std::lock_guard lock(TheStore().mutex);
    Store& store = TheStore();
    store.values.clear();
    store.loaded = false;
    store.dirty = false;
}

}  // namespace engine
