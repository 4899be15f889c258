/*
 * Checks the backend that makes no sound but keeps account of voices as a real one would: they
 * start, run for the length of their clip, loop, change volume and stop. A fake clock supplies the
 * time, so the moment a voice ends can be tested exactly. An id of 0 means that nothing was
 * started.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/TestSounds.h"
#include "engine/core/Clock.h"

using engine::AudioClip;
using engine::SilentBackend;

namespace {

class SilentBackendTest : public ::testing::Test {
protected:
    void SetUp() override { backend.Open(); }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    SilentBackend backend{clock};
    // 1000 frames at 1000 frames per second, so exactly 1 s.
    std::shared_ptr<const AudioClip> second = AudioClip::FromBytes("second", test_sounds::Wav(1000, 1, 1000));
};

}  // namespace

TEST_F(SilentBackendTest, VoiceEndsWhenItsClipHasPlayedThrough) {
    const engine::VoiceId voice = backend.Play(second, 0.5f, false);
    ASSERT_NE(voice, 0u);
    clock->Advance(0.99);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_FLOAT_EQ(backend.Find(voice)->volume, 0.5f);
    // The end is tested from both sides: at 0.99 s the voice still plays, at 1 s it is over and
    // gone from Voices too.
    clock->Advance(0.01);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(SilentBackendTest, LoopingVoicePlaysUntilStopped) {
    const engine::VoiceId voice = backend.Play(second, 1.0f, true);
    clock->Advance(100.0);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(SilentBackendTest, VolumeIsClampedAndChangesOnlyPlayingVoices) {
    const engine::VoiceId voice = backend.Play(second, 3.0f, false);
    EXPECT_FLOAT_EQ(backend.Find(voice)->volume, 1.0f);
    backend.SetVolume(voice, -1.0f);
    EXPECT_FLOAT_EQ(backend.Find(voice)->volume, 0.0f);
    backend.SetVolume(voice + 100, 0.5f);  // no such voice: nothing happens
    // The volume change for the unknown id must not have created a voice.
    EXPECT_EQ(backend.Voices().size(), 1u);
}

TEST_F(SilentBackendTest, NothingPlaysWhenClosedWithoutAClipOrWithAnEmptyOne) {
    const auto empty = AudioClip::FromBytes("empty", test_sounds::Wav(1000, 1, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(backend.Play(nullptr, 1.0f, false), 0u);
    // Looping is on deliberately: a clip of no length would otherwise be a voice that never
    // reaches an end, so it is refused like a missing clip.
    EXPECT_EQ(backend.Play(empty, 1.0f, true), 0u);
    backend.Close();
    EXPECT_EQ(backend.Play(second, 1.0f, false), 0u);
    EXPECT_FALSE(backend.IsOpen());
}

TEST_F(SilentBackendTest, ClosingStopsEveryVoice) {
    // The voice loops, so only Close can be what ends it.
    const engine::VoiceId voice = backend.Play(second, 1.0f, true);
    backend.Close();
    EXPECT_FALSE(backend.IsPlaying(voice));
}
