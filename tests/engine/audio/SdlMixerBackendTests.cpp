/*
 * Runs the SDL_mixer backend against SDL's dummy driver, covering playback, channel growth,
 * undecodable data and shutdown. Time is real here, not faked, so the tests use a long tone and do
 * not wait for a sound to end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/TestSounds.h"

using engine::AudioClip;
using engine::SdlMixerBackend;

namespace {

// The dummy driver opens on any machine and plays into nothing, in real time.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it must be set before Open. The final
        // 1 overwrites a driver already named in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A skip in SetUp leaves out the test body, but TearDown still runs, so Close must accept
        // a backend that did not open.
        if (!backend.Open()) GTEST_SKIP() << "no SDL audio on this machine";
    }
    void TearDown() override { backend.Close(); }

    SdlMixerBackend backend;
    std::shared_ptr<const AudioClip> tone =
        AudioClip::FromBytes("tone", test_sounds::Wav(22050, 1, 22050 * 30));
};

}  // namespace

TEST_F(SdlMixerBackendTest, PlaysStopsAndReportsItsDriver) {
    EXPECT_EQ(backend.Name(), "SDL_mixer (dummy)");
    const engine::VoiceId voice = backend.Play(tone, 0.5f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.SetVolume(voice, 0.1f);
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(SdlMixerBackendTest, VoicesOverlapAndGrowPastTheFirstChannels) {
    std::vector<engine::VoiceId> voices;
    // Four voices more than the initial channels: with a fixed channel count the last four would
    // come back as 0.
    for (int i = 0; i < SdlMixerBackend::kInitialChannels + 4; ++i)
        voices.push_back(backend.Play(tone, 0.0f, true));
    for (engine::VoiceId voice : voices) {
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend.IsPlaying(voice));
    }
}

TEST_F(SdlMixerBackendTest, SoundThatDoesNotDecodeIsLoggedAndSkipped) {
    // A header that promises sound the decoder cannot find.
    const auto broken = AudioClip::FromBytes("broken.ogg", test_sounds::OggVorbisHeaderOnly(44100, 2, 44100));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(backend.Play(broken, 1.0f, false), 0u);
    // A repeated play must fail the same way, not find something left over from the first attempt.
    EXPECT_EQ(backend.Play(broken, 1.0f, false), 0u);
}

TEST_F(SdlMixerBackendTest, ClosingAfterSdlAudioHasQuitIsSafe) {
    backend.Play(tone, 0.0f, true);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // not SDL_Quit: other tests in this process keep a GL window
    // TearDown closes the backend once more after this, so Close has to bear a second call too.
    backend.Close();
    EXPECT_FALSE(backend.IsOpen());
}
