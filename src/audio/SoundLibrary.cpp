/*
 * Turns the JSON sound file into assets by name and event rows that point at them. FromContent
 * reads the text and hands it to Parse, which gets its checked values through a Reader: a failed
 * check logs the place and yields a fallback or nothing, so one bad entry does not end the parse.
 * Assets are built before events because each event row is resolved against them. Find then serves
 * lookups by name and remembers which unknown names it has reported.
 */
#include "audio/SoundLibrary.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace {

using Json = engine::Json;

struct Reader {
    std::string file;

    void Problem(const std::string& where, const std::string& what) const {
        engine::Log::Error("[Audio] " + file + " " + where + ": " + what);
    }

    std::optional<AudioInfo::EAudioType> Type(const Json::Value& value, const std::string& where) const {
        static const std::pair<const char*, AudioInfo::EAudioType> kTypes[] = {
            {"Music", AudioInfo::EAudioType::Music},
            {"Ambient", AudioInfo::EAudioType::Ambient},
            {"UI", AudioInfo::EAudioType::UI},
            {"SFX", AudioInfo::EAudioType::SFX},
        };
        const std::string name = Json::As<std::string>(value, "");
        for (const auto& [text, type] : kTypes) {
            if (name == text) return type;
        }
        Problem(where, "the type must be Music, Ambient, UI or SFX; the asset is left out");
        return std::nullopt;
    }

    float VolumeScale(const Json::Value& asset, const std::string& where) const {
        if (!asset.contains("volumeScale")) return 1.0f;
        // The fallback of -1 lies outside the range, so getting it back leads to the report below.
        // A value out of range is not cut to the nearest limit: 0.4 stays 0.4, but -0.5 becomes 1,
        // not 0.
        const double volume = Json::Get<double>(asset, "volumeScale", -1.0);
        if (volume < 0.0 || volume > 1.0) {
            Problem(where + ".volumeScale", "must be a number from 0 to 1; 1 is used");
            return 1.0f;
        }
        return static_cast<float>(volume);
    }

    // A bad entry costs only itself: three entries with the second one empty give two files and
    // one report, for clips[1]. An empty result still makes an asset, so events can name it
    // without being reported themselves.
    std::vector<std::string> Clips(const Json::Value& asset, const std::string& where) const {
        std::vector<std::string> files;
        const auto found = asset.find("clips");
        if (found == asset.end() || !found->is_array()) {
            Problem(where + ".clips", "must be a list of sound file paths; the asset plays nothing");
            return files;
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const std::string path = Json::As<std::string>((*found)[i], "");
            if (path.empty()) {
                Problem(where + ".clips[" + std::to_string(i) + "]", "is not a file path; left out");
                continue;
            }
            files.push_back(path);
        }
        if (files.empty()) Problem(where + ".clips", "names no sound file; the asset plays nothing");
        return files;
    }

    // A missing key gives an empty list without a log line; only a value of the wrong kind is
    // reported.
    Json::Value List(const Json::Value& root, const char* key) const {
        const auto found = root.find(key);
        if (found == root.end()) return Json::Value::array();
        if (!found->is_array()) {
            Problem(key, "must be a list; it is left out");
            return Json::Value::array();
        }
        return *found;
    }

    std::optional<float> FadeTime(const Json::Value& root, const char* key) const {
        if (!root.contains(key)) return std::nullopt;
        const double seconds = Json::Get<double>(root, key, -1.0);
        // The negated >= also refuses NaN, for which the comparison is false. 0 is accepted, and
        // the music code then sets the final volume at once instead of dividing by the time.
        if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
            Problem(key, "must be a number of seconds, 0 or more; the default is used");
            return std::nullopt;
        }
        return static_cast<float>(seconds);
    }
};

}  // namespace

SoundLibrary SoundLibrary::Parse(std::string_view text, std::string_view fileName) {
    SoundLibrary library;
    const Reader reader{std::string(fileName)};
    const std::optional<Json::Value> root = Json::Parse(text, fileName);
    if (!root || !root->is_object()) {
        if (root) reader.Problem("", "is not a JSON object; no sound plays");
        return library;
    }
    library.musicFadeInTime = reader.FadeTime(*root, "musicFadeInTime");
    library.musicFadeOutTime = reader.FadeTime(*root, "musicFadeOutTime");

    const Json::Value assets = reader.List(*root, "assets");
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const std::string where = "assets[" + std::to_string(i) + "]";
        const Json::Value& asset = assets[i];
        const std::string name = Json::Get<std::string>(asset, "name", "");
        if (name.empty()) {
            reader.Problem(where + ".name", "is missing; the asset is left out");
            continue;
        }
        // Compares with the assets kept so far, so a name whose first entry was left out for its
        // type is still free for a later one.
        if (library._assets.contains(name)) {
            reader.Problem(where + ".name", "[" + name + "] is named twice; the first one is kept");
            continue;
        }
        const std::optional<AudioInfo::EAudioType> type =
            reader.Type(asset.value("type", Json::Value()), where + ".type");
        if (!type) continue;
        // Clips and VolumeScale can both log, and C++ does not fix the order in which arguments
        // are evaluated, so their messages may come in either order.
        library._assets.emplace(name, AudioInfo::FromFiles(name, *type, reader.Clips(asset, where),
                                                           reader.VolumeScale(asset, where),
                                                           Json::Get<bool>(asset, "isLooping", false)));
    }

    const Json::Value events = reader.List(*root, "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = "events[" + std::to_string(i) + "]";
        const std::string event = Json::Get<std::string>(events[i], "audioEvent", "");
        const std::string asset = Json::Get<std::string>(events[i], "audioInfo", "");
        const auto found = library._assets.find(asset);
        // The event's name only has to be present here; AudioManager matches it to its enum later.
        // A repeated event is kept as a further row.
        if (event.empty() || found == library._assets.end()) {
            reader.Problem(where,
                           "needs an audioEvent and the name of a listed asset in audioInfo; left out");
            continue;
        }
        library._events.push_back({event, found->second});
    }
    return library;
}

SoundLibrary SoundLibrary::FromContent() {
    std::optional<std::string> text = engine::Files::ReadContentText(CONTENT_FILE);
    if (!text) {
        engine::Log::Error("[Audio] Without its sound file the game plays no sound");
        return {};
    }
    return Parse(*text, CONTENT_FILE);
}

std::shared_ptr<const AudioInfo> SoundLibrary::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = _assets.find(name);
    if (found != _assets.end()) return found->second;
    // emplace succeeds only the first time a name is added, which limits the log to one line per
    // name.
    if (_reportedUnknown.emplace(name).second)
        engine::Log::Error("[Audio] No sound asset is named [" + std::string(name) + "]");
    return nullptr;
}

void SoundLibrary::Add(std::shared_ptr<const AudioInfo> asset) {
    if (!asset) return;
    // std::move is only a cast, so the pointer is still set when the name is read in the same
    // call. Only the map changes: event rows that shared a replaced asset go on pointing at the
    // old one.
    _assets.insert_or_assign(asset->name, std::move(asset));
}
