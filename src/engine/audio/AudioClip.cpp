/*
 * Turns the bytes of a sound file into a clip by reading just enough of its header, without
 * decoding any sound. Load reads the file and hands its bytes to FromBytes, where ReadHeader picks
 * a parser by the first four bytes. A parser that gives up returns nothing and leaves its reason
 * in a string, which FromBytes logs before it answers null. The clip is made only once the header
 * is accepted.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

struct Header {
    AudioClip::Format format;
    int sampleRate;
    int channels;
    double length;
};

// Little-endian whatever the machine. The cast to an unsigned byte matters because char may be
// signed and would spread its top bit: 0x44 0xAC gives 0x44 + 0xAC00 = 44100. Nothing is
// bounds-checked here, so callers first make sure the bytes exist.
std::uint32_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return U16(bytes, at) | (U16(bytes, at + 2) << 16);
}

std::uint64_t U64(std::string_view bytes, std::size_t at) {
    return U32(bytes, at) | (static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32);
}

// RIFF WAVE: a "fmt " chunk, perhaps a "fact" chunk (sample count of compressed data), the "data".
std::optional<Header> ReadWav(std::string_view bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") {
        why = "it is a RIFF file but not a WAVE";
        return std::nullopt;
    }
    std::optional<std::uint32_t> format;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t blockAlign = 0;
    std::optional<std::uint32_t> factSamples;
    std::optional<std::uint64_t> dataSize;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = bytes.size() - body;
        if (id == "fmt " && size >= 16 && available >= 16) {
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            byteRate = U32(bytes, body + 8);
            blockAlign = U16(bytes, body + 12);
        } else if (id == "fact" && size >= 4 && available >= 4) {
            factSamples = U32(bytes, body);
        } else if (id == "data") {
            // A file written while streaming may claim more than it holds.
            dataSize = std::min(size, available);
            // The walk ends at the sound data, so format and fact chunks count only when they come
            // before it.
            break;
        }
        // Chunks are padded to an even size, so one of 5 bytes is stepped over as 6. The cap at
        // what is left keeps a huge claimed size from carrying the position past the end.
        at = body + static_cast<std::size_t>(std::min(size + (size & 1), available));
    }
    if (!format || channels == 0 || rate == 0) {
        why = "its format chunk is missing or names no channels or sample rate";
        return std::nullopt;
    }
    if (!dataSize) {
        why = "it has no sound data";
        return std::nullopt;
    }
    const bool plain = *format == 1 || *format == 3 || *format == 0xFFFE;  // PCM, float, extensible
    double length = 0.0;
    // The whole-number division comes first and drops a partial last frame: 176402 bytes at 4 per
    // frame are 44100 frames, 1 second at 44100 Hz. Compressed data has no fixed size per sample,
    // so it takes the fact count or, failing that, the average byte rate.
    if (plain && blockAlign > 0) {
        length = static_cast<double>(*dataSize / blockAlign) / rate;
    } else if (factSamples) {
        length = static_cast<double>(*factSamples) / rate;
    } else if (byteRate > 0) {
        length = static_cast<double>(*dataSize) / byteRate;
    }
    return Header{AudioClip::Format::Wav, static_cast<int>(rate), static_cast<int>(channels), length};
}

// Ogg pages: the first carries the Vorbis identification header, the last granule position is the
// number of samples per channel.
std::optional<Header> ReadOgg(std::string_view bytes, std::string& why) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader) {
        why = "its first Ogg page is cut short";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table, one byte each, that lies between page
    // header and packet. With one entry the packet starts at 28, its channel count is at 39 and
    // its rate at 40.
    const std::size_t packet = kPageHeader + static_cast<std::uint8_t>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7)) {
        why = "it is an Ogg file but not Ogg Vorbis";
        return std::nullopt;
    }
    const std::uint32_t channels = static_cast<std::uint8_t>(bytes[packet + 11]);
    const std::uint32_t rate = U32(bytes, packet + 12);
    if (channels == 0 || rate == 0) {
        why = "its Vorbis header names no channels or sample rate";
        return std::nullopt;
    }
    std::optional<std::uint64_t> samples;
    // Searches backwards, so the first usable page found is the last in the file; 88200 samples at
    // 44100 Hz then give 2 seconds. Stopping at position 0 leaves out the first page and keeps at
    // - 1 from wrapping.
    for (std::size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0;
         at = bytes.rfind("OggS", at - 1)) {
        if (at + kPageHeader > bytes.size() || bytes[at + 4] != 0) continue;
        const std::uint64_t granule = U64(bytes, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        samples = granule;
        break;
    }
    // A file of headers alone holds no sound.
    const double length = samples ? static_cast<double>(*samples) / rate : 0.0;
    return Header{AudioClip::Format::OggVorbis, static_cast<int>(rate), static_cast<int>(channels), length};
}

std::optional<Header> ReadHeader(std::string_view bytes, std::string& why) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return ReadWav(bytes, why);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadOgg(bytes, why);
    why = "it is neither a WAV nor an Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::optional<std::string> bytes = Files::ReadFile(path);
    if (!bytes) {
        Log::Error("[Audio] The sound file [" + path.string() + "] is missing or cannot be read");
        return nullptr;
    }
    return FromBytes(path.string(), std::move(*bytes));
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::string bytes) {
    static std::atomic<std::uint64_t> nextId{1};
    std::string why;
    const std::optional<Header> header = ReadHeader(bytes, why);
    if (!header) {
        Log::Error("[Audio] The sound [" + name + "] cannot be used: " + why);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    // The header holds plain numbers and no view of the bytes, so they can be moved away now.
    clip->_bytes = std::move(bytes);
    clip->_id = nextId++;
    clip->_format = header->format;
    clip->_sampleRate = header->sampleRate;
    clip->_channels = header->channels;
    clip->_length = header->length;
    return clip;
}

}  // namespace engine
