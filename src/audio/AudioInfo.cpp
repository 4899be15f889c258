/*
 * Describes one sound and the clips it can play, given ready made or as file names. Files are read
 * when the clips are first needed: the other queries go through Clips, which loads them once and
 * keeps the result.
 */
#include "audio/AudioInfo.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/io/Files.h"
#include "engine/random/UnseededRandom.h"

AudioInfo::AudioInfo(std::string name, EAudioType type, std::vector<Clip> clips, float volumeScale,
                     bool isLooping)
    : name(std::move(name)),
      volumeScale(volumeScale),
      type(type),
      isLooping(isLooping),
      _clips(std::move(clips)) {}

std::shared_ptr<AudioInfo> AudioInfo::FromFiles(std::string name, EAudioType type,
                                                std::vector<std::string> files, float volumeScale,
                                                bool isLooping) {
    auto asset =
        std::make_shared<AudioInfo>(std::move(name), type, std::vector<Clip>{}, volumeScale, isLooping);
    asset->_files = std::move(files);
    // With no files there is nothing to wait for, so the asset counts as read from the start.
    asset->_read = asset->_files.empty();
    return asset;
}

const std::vector<AudioInfo::Clip>& AudioInfo::Clips() const {
    if (!_read) {
        // Set before the loop, so failed files are not read again on later calls.
        _read = true;
        for (const std::string& file : _files) {
            // Both reads log what went wrong; a file left out is never tried again.
            std::optional<std::string> bytes = engine::Files::ReadContentText(file);
            if (!bytes) continue;
            if (Clip clip = engine::AudioClip::FromBytes(file, std::move(*bytes)))
                _clips.push_back(std::move(clip));
        }
    }
    return _clips;
}

// The clip count is tested last, so a sound that is not looping music is not loaded just to answer
// this.
bool AudioInfo::IsPlaylist() const { return type == EAudioType::Music && isLooping && Clips().size() >= 2; }

AudioInfo::Clip AudioInfo::FirstClip() const { return Clips().empty() ? nullptr : Clips().front(); }

AudioInfo::Clip AudioInfo::RandomClip() const {
    const std::vector<Clip>& clips = Clips();
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(engine::UnseededRandom::Range(0, static_cast<int>(clips.size())))];
}

// Steps through the clips in a circle: of three, the last leads back to the first. No clip starts
// at the first, while one that is not in the list counts as the first, so the second follows.
AudioInfo::Clip AudioInfo::Next(const Clip& clip) const {
    const std::vector<Clip>& clips = Clips();
    if (clips.empty()) return nullptr;
    if (!clip) return clips.front();
    const auto found = std::find(clips.begin(), clips.end(), clip);
    const std::size_t at = found == clips.end() ? 0 : static_cast<std::size_t>(found - clips.begin());
    return at + 1 < clips.size() ? clips[at + 1] : clips.front();
}

bool AudioInfo::Contains(const Clip& clip) const {
    const std::vector<Clip>& clips = Clips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}
