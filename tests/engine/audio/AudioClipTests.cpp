/*
 * Feeds AudioClip sounds built in memory, or saved to a temporary folder, and checks the format,
 * rate, channels and length it reads from them. Input that cannot be used must give a null clip
 * and one logged error, which the tests catch with a ScopedLogSink that listens while it is in
 * scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TestSounds.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

using engine::AudioClip;

namespace {

// The reason is only a part of the expected message, which must also contain the name.
struct BadSound {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Keeps the first size bytes, to build files that stop too early.
std::string Truncated(std::string bytes, std::size_t size) { return bytes.substr(0, size); }

}  // namespace

TEST(AudioClip, WavLengthComesFromItsHeader) {
    // 4000 frames at 8000 per second last 0.5 seconds; a length that counted the two channels
    // separately would come to twice that.
    const auto clip = AudioClip::FromBytes("beep.wav", test_sounds::Wav(8000, 2, 4000));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFormat(), AudioClip::Format::Wav);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
}

TEST(AudioClip, WavClaimingMoreDataThanItHoldsCountsWhatIsThere) {
    std::string bytes = test_sounds::Wav(1000, 1, 1000);
    // The samples take 2 bytes each, so 1000 mono frames are 2000 bytes. The header still claims
    // all of them, but the 500 left at 1000 per second give 0.5 seconds.
    bytes.resize(bytes.size() - 1000);  // half the samples are gone
    const auto clip = AudioClip::FromBytes("cut.wav", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
}

TEST(AudioClip, OggVorbisLengthComesFromTheLastGranule) {
    // The last granule position counts frames: 441000 / 44100 = 10 seconds, worked out without any
    // sound data in the file.
    const auto clip = AudioClip::FromBytes("music.ogg", test_sounds::OggVorbisHeaderOnly(44100, 2, 441000));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFormat(), AudioClip::Format::OggVorbis);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 10.0);
}

TEST(AudioClip, EveryClipHasItsOwnId) {
    // Name and bytes are the same for both clips, so the id cannot be derived from either.
    const auto a = AudioClip::FromBytes("a", test_sounds::Wav(8000, 1, 10));
    const auto b = AudioClip::FromBytes("a", test_sounds::Wav(8000, 1, 10));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Id(), b->Id());
}

TEST(AudioClip, UnusableSoundsAreLoggedAndGiveNoClip) {
    // The strings with zero bytes inside are given an explicit length, since a plain literal would
    // end at the first zero. The "no data" case keeps 36 bytes: 12 of RIFF header and 24 of format
    // chunk, stopping just before the data chunk.
    const std::vector<BadSound> cases = {
        {"empty", "", "neither a WAV nor an Ogg Vorbis file"},
        {"text", "hello, world", "neither a WAV nor an Ogg Vorbis file"},
        {"riff", std::string("RIFF\0\0\0\0AVI ", 12), "not a WAVE"},
        {"no format", std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), "format chunk is missing"},
        {"no data", Truncated(test_sounds::Wav(8000, 1, 10), 36), "no sound data"},
        {"short ogg", "OggS", "cut short"},
        {"opus", test_sounds::OggPage(0, 0, "OpusHead........"), "not Ogg Vorbis"},
    };
    for (const BadSound& bad : cases) {
        // A fresh list for each case, so that exactly one error per sound can be required.
        std::vector<std::string> errors;
        engine::ScopedLogSink sink(
            [&](const std::string& message, const std::string&, engine::LogLevel level) {
                if (level == engine::LogLevel::Error) errors.push_back(message);
            });
        EXPECT_EQ(AudioClip::FromBytes(bad.name, bad.bytes), nullptr) << bad.name;
        ASSERT_EQ(errors.size(), 1u) << bad.name;
        EXPECT_NE(errors[0].find(bad.name), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(bad.reason), std::string::npos) << errors[0];
    }
}

TEST(AudioClip, LoadsFromAFileAndLogsAMissingOne) {
    const TempFolder temp;  // a fixed name could collide with another run of the suite
    const std::filesystem::path& folder = temp.Path();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(folder / "click.wav", std::ios::binary) << test_sounds::Wav(8000, 1, 800);
    const auto clip = AudioClip::Load(folder / "click.wav");
    ASSERT_NE(clip, nullptr);
    // 800 frames at 8000 per second last 0.1 seconds.
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.1);

    std::vector<std::string> errors;
    // This sink records messages of every level, so a single entry means that the missing file
    // caused one log line and no more.
    engine::ScopedLogSink sink(
        [&](const std::string& message, const std::string&, engine::LogLevel) { errors.push_back(message); });
    EXPECT_EQ(AudioClip::Load(folder / "missing.wav"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing.wav"), std::string::npos);
}
