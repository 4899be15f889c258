#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioInfo.h"

// The game's sound assets by name and the table that gives each sound event its asset, as the
// content's sound file lists them (format in content/audio/README.md). Reading it reads no sound:
// each asset reads its files when it is first played. Problems are logged with their place in the
// file and the part left out; the rest stays usable.
class SoundLibrary {
public:
    static constexpr std::string_view CONTENT_FILE = "audio/sounds.json";

    // One row of the event table: the event's name as the file writes it and the asset it plays.
    struct EventRow {
        std::string audioEvent;
        std::shared_ptr<const AudioInfo> audioInfo;
    };

    // The library in the text; an empty one (logged) when the text is not a JSON object.
    static SoundLibrary Parse(std::string_view text, std::string_view fileName = CONTENT_FILE);
    // The content's sound file; an empty library (logged) when it cannot be read.
    static SoundLibrary FromContent();

    // The asset of this name; null for the empty name, and null, logged once per name, for a name
    // the library does not hold.
    std::shared_ptr<const AudioInfo> Find(std::string_view name) const;
    // Adds or replaces an asset (tests, tools).
    void Add(std::shared_ptr<const AudioInfo> asset);
    const std::map<std::string, std::shared_ptr<const AudioInfo>, std::less<>>& Assets() const {
        return _assets;
    }

    // Rows in file order; each names a known asset.
    const std::vector<EventRow>& Events() const { return _events; }

    // Fade times the file sets; nullopt where it leaves them to the service's defaults.
    std::optional<float> musicFadeInTime;
    std::optional<float> musicFadeOutTime;

private:
    std::map<std::string, std::shared_ptr<const AudioInfo>, std::less<>> _assets;
    std::vector<EventRow> _events;
    mutable std::set<std::string, std::less<>> _reportedUnknown;
};
