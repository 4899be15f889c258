#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A sound asset: the clips one sound event or a mission's music plays (variants to pick from, or the
// tracks of a playlist), how loud, and which path plays it. An asset read from the content names its
// files and reads them the first time its clips are needed, so start-up reads no sound; a file that
// is missing or damaged is logged then, once, and left out. Main thread only.
class AudioInfo {
public:
    enum class EAudioType : std::int32_t { Music = 0, Ambient = 1, UI = 2, SFX = 3 };
    using Clip = std::shared_ptr<const engine::AudioClip>;

    AudioInfo() = default;
    // An asset whose clips are already in memory.
    AudioInfo(std::string name, EAudioType type, std::vector<Clip> clips, float volumeScale = 1.0f,
              bool isLooping = false);

    // An asset whose clips are the content files at these paths (relative to the content folder).
    static std::shared_ptr<AudioInfo> FromFiles(std::string name, EAudioType type,
                                                std::vector<std::string> files, float volumeScale,
                                                bool isLooping);

    std::string name;          // for log lines and lookups by name
    float volumeScale = 1.0f;  // effects: the play volume; music: the volume the fade-in reaches
    EAudioType type = EAudioType::SFX;
    bool isLooping = false;  // a Music asset of 2 clips or more is then a playlist

    // The clips; reads the files on first use.
    const std::vector<Clip>& Clips() const;
    // The content files it reads its clips from; empty for an asset made in memory.
    const std::vector<std::string>& Files() const { return _files; }

    // Music, at least 2 clips and isLooping.
    bool IsPlaylist() const;
    // None when there are no clips.
    Clip FirstClip() const;
    // Chosen uniformly by the unseeded generator (never the game's seeded one); none without clips.
    Clip RandomClip() const;
    // The clip after this one, wrapping to the first; a clip that is not in the list counts as the
    // first one, and none as "before the first".
    Clip Next(const Clip& clip) const;
    bool Contains(const Clip& clip) const;

private:
    std::vector<std::string> _files;
    mutable std::vector<Clip> _clips;
    mutable bool _read = true;
};
