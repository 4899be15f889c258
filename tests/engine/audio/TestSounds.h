#pragma once

#include <cstdint>
#include <string>

namespace test_sounds {

inline void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 16-bit PCM WAV file of `frames` sample frames of a quiet square wave.
inline std::string Wav(std::uint32_t rate, std::uint32_t channels, std::uint32_t frames) {
    const std::uint32_t blockAlign = channels * 2;
    const std::uint32_t dataSize = frames * blockAlign;
    std::string out = "RIFF";
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    for (std::uint32_t i = 0; i < frames * channels; ++i) Put16(out, (i / 50) % 2 == 0 ? 0x0400 : 0xFC00);
    return out;
}

// One Ogg page carrying `body` as a single packet segment list.
inline std::string OggPage(std::uint64_t granule, std::uint32_t sequence, const std::string& body) {
    std::string out = "OggS";
    out += '\0';                                      // version
    out += static_cast<char>(sequence == 0 ? 2 : 0);  // first page of the stream
    Put32(out, static_cast<std::uint32_t>(granule));
    Put32(out, static_cast<std::uint32_t>(granule >> 32));
    Put32(out, 1);  // serial
    Put32(out, sequence);
    Put32(out, 0);  // checksum (not checked when reading the length)
    std::string lacing;
    std::size_t left = body.size();
    do {
        const std::size_t part = left < 255 ? left : 255;
        lacing += static_cast<char>(part);
        left -= part;
    } while (left > 0 || lacing.back() == static_cast<char>(255));
    out += static_cast<char>(lacing.size());
    out += lacing;
    out += body;
    return out;
}

// The pages an Ogg Vorbis file of `samples` samples per channel begins and ends with; enough for its
// header to be read, not to be decoded.
inline std::string OggVorbisHeaderOnly(std::uint32_t rate, std::uint8_t channels, std::uint64_t samples) {
    std::string id = std::string("\x01vorbis", 7);
    Put32(id, 0);  // version
    id += static_cast<char>(channels);
    Put32(id, rate);
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id += static_cast<char>(0xB8);
    id += static_cast<char>(1);
    return OggPage(0, 0, id) + OggPage(~std::uint64_t{0}, 1, "middle") + OggPage(samples, 2, "last page") +
           OggPage(~std::uint64_t{0}, 3, "continued packet");
}

}  // namespace test_sounds
