#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound to play: the encoded file kept in memory (WAV or Ogg Vorbis) and what its header says
// about it. Reading the length needs no sound device, so clips load and report their length the
// same with or without sound; the backend decodes them when they are first played. Immutable.
class AudioClip {
public:
    enum class Format { Wav, OggVorbis };

    // nullptr, logged with the file name, when the file is missing, unreadable or not a WAV or
    // Ogg Vorbis file with a usable header.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // The same from bytes already in memory; `name` is used in log lines.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::string bytes);

    const std::string& Name() const { return _name; }
    // Distinct for every clip made in this process, so backends can cache their decoded copy.
    std::uint64_t Id() const { return _id; }
    Format GetFormat() const { return _format; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    double LengthSeconds() const { return _length; }
    const std::string& Bytes() const { return _bytes; }

private:
    AudioClip() = default;

    std::string _name;
    std::string _bytes;
    std::uint64_t _id = 0;
    Format _format = Format::Wav;
    int _sampleRate = 0;
    int _channels = 0;
    double _length = 0.0;
};

}  // namespace engine
