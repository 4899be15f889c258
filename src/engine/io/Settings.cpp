/*
 * Reads the settings file into an immutable snapshot and answers lookups from it. Current reads
 * the file on the first request and hands out shared ownership, so a caller can go on using its
 * snapshot while Reload drops the cached one. Text asks the environment before the file, and the
 * environment is not cached.
 */
#include "engine/io/Settings.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// The document starts as an empty object and is replaced only after every check passed, so lookups
// in a missing or damaged file simply find nothing.
struct Loaded {
    Settings::FileState state = Settings::FileState::Missing;
    Json::Value document = Json::Value::object();
};

struct Cache {
    std::mutex mutex;
    std::shared_ptr<const Loaded> loaded;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<const Loaded> ReadSettingsFile() {
    auto loaded = std::make_shared<Loaded>();
    const std::filesystem::path path = Settings::File();
    Files::ReadResult read = Files::ReadAtMost(path, Settings::MAX_BYTES);
    // Logs the reason, marks the result and returns it, so each failed check below can end the
    // read in one statement.
    auto damaged = [&](const std::string& why) {
        Log::Error("[Settings] settings.json is damaged (" + why + "); its settings are not used");
        loaded->state = Settings::FileState::Damaged;
        return loaded;
    };
    switch (read.status) {
        case Files::ReadResult::Status::Missing:
            return loaded;
        case Files::ReadResult::Status::TooLarge:
            return damaged(read.error);
        case Files::ReadResult::Status::Failed:
            Log::Error("[Settings] settings.json cannot be read (" + read.error +
                       "); its settings are not used");
            loaded->state = Settings::FileState::Unreadable;
            return loaded;
        case Files::ReadResult::Status::Read:
            break;
    }
    // Measured on the raw bytes, before a document is built: 16 levels pass, 17 do not.
    if (Json::NestingDepth(read.bytes) > Settings::MAX_DEPTH) {
        return damaged("nested deeper than " + std::to_string(Settings::MAX_DEPTH) + " levels");
    }
    // Parsed without the parser's message, which quotes the text around an error.
    Json::Value parsed = Json::Value::parse(read.bytes, nullptr, false);
    // With exceptions switched off, a syntax error comes back as a discarded value.
    if (parsed.is_discarded()) return damaged("not JSON");
    if (!parsed.is_object()) return damaged("not a JSON object");
    loaded->document = std::move(parsed);
    loaded->state = Settings::FileState::Read;
    return loaded;
}

std::shared_ptr<const Loaded> Current() {
    Cache& cache = TheCache();
    // Held during the read too, so threads arriving together cause one read. ReadSettingsFile must
    // therefore not call Member or State, which would lock this mutex again.
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.loaded) cache.loaded = ReadSettingsFile();
    return cache.loaded;
}

}  // namespace

std::optional<std::string> Settings::Text(std::string_view member, std::string_view environment) {
    if (!environment.empty()) {
        // getenv needs a terminated string, which a string_view does not promise. A variable set
        // to nothing falls through to the file.
        const char* value = std::getenv(std::string(environment).c_str());
        if (value && *value) return std::string(value);
    }
    if (member.empty()) return std::nullopt;
    std::optional<Json::Value> value = Member(member);
    // Other types are not converted: a member holding the number 5 gives nothing.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<Json::Value> Settings::Member(std::string_view member) {
    const std::shared_ptr<const Loaded> loaded = Current();
    auto it = loaded->document.find(member);
    if (it == loaded->document.end()) return std::nullopt;
    return *it;
}

Settings::FileState Settings::State() { return Current()->state; }

std::filesystem::path Settings::File() { return Files::UserDataPath() / "settings.json"; }

void Settings::Reload() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.loaded.reset();
}

}  // namespace engine
