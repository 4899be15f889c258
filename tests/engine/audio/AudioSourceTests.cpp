/*
 * Checks how a source turns its clip, one-shots, loop flag and volume into voices on a backend.
 * Every test gets a silent backend driven by a fake clock, so sounds end only when a test advances
 * time, and no device is needed. The checks look at both sides: what the source reports about
 * itself, and which voices and volumes the backend really holds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/TestSounds.h"
#include "engine/core/Clock.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::SilentBackend;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { backend->Open(); }

    // The volume of every voice the backend plays now, oldest first.
    std::vector<float> Volumes() {
        std::vector<float> volumes;
        for (const auto& [id, voice] : backend->Voices()) volumes.push_back(voice.volume);
        return volumes;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // Members are initialised in declaration order, so the clock must stay declared above the
    // backend that receives it.
    std::shared_ptr<SilentBackend> backend = std::make_shared<SilentBackend>(clock);
    // 10000 frames at 1000 frames per second last 10 s; the click below, with 200 frames, lasts
    // 0.2 s. The times in the tests are built on these lengths.
    std::shared_ptr<const AudioClip> track = AudioClip::FromBytes("track", test_sounds::Wav(1000, 1, 10000));
    std::shared_ptr<const AudioClip> click = AudioClip::FromBytes("click", test_sounds::Wav(1000, 1, 200));
};

}  // namespace

TEST_F(AudioSourceTest, MusicPlaysItsClipUntilTheEndOrLoops) {
    AudioSource music(backend);
    music.SetClip(track);
    music.SetVolume(0.8f);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Volumes(), (std::vector<float>{0.8f}));
    // Advancing by exactly the clip's length is enough to end it.
    clock->Advance(10.0);
    EXPECT_FALSE(music.IsPlaying());

    music.SetLoop(true);
    music.Play();
    clock->Advance(60.0);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsInsteadOfLayering) {
    AudioSource music(backend);
    music.SetClip(track);
    music.Play();
    clock->Advance(5.0);
    music.Play();
    EXPECT_EQ(backend->Voices().size(), 1u);
    // A voice still running from the first start would have ended at 10 s, so playing on at 14 s
    // shows that the restart began from zero.
    clock->Advance(9.0);
    EXPECT_TRUE(music.IsPlaying());  // 14 s after the first start, 9 s after the restart
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource music(backend);
    music.SetClip(track);
    music.Play();
    music.SetClip(click);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), click);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource effects(backend);
    effects.SetVolume(0.5f);
    effects.PlayOneShot(click, 1.0f);
    clock->Advance(0.1);
    effects.PlayOneShot(click, 0.5f);
    // Each voice gets source volume times one-shot volume: 0.5 * 1.0 = 0.5 and 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_TRUE(effects.IsPlaying());
    // IsPlaying counts one-shots as well, while IsClipPlaying looks only at the clip given to
    // SetClip, and none is set here.
    EXPECT_FALSE(effects.IsClipPlaying());

    clock->Advance(0.1);  // the first has played its 0.2 s
    // The second click started at 0.1 s and so runs until 0.3 s, one more step than the first.
    EXPECT_EQ(Volumes(), (std::vector<float>{0.25f}));
    clock->Advance(0.1);
    EXPECT_FALSE(effects.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesOneShotsAlreadyPlaying) {
    AudioSource effects(backend);
    effects.PlayOneShot(click, 0.5f);
    effects.SetVolume(0.2f);
    // The one-shot keeps its own factor of 0.5 and is scaled anew when the source changes: 0.5 *
    // 0.2 = 0.1.
    EXPECT_EQ(Volumes(), (std::vector<float>{0.1f}));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndOneShots) {
    AudioSource effects(backend);
    effects.SetClip(track);
    effects.Play();
    effects.PlayOneShot(click);
    effects.Stop();
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(AudioSourceTest, VolumeOutsideTheRangeIsClamped) {
    AudioSource source(backend);
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    // NaN compares false with both bounds, so an ordinary range check can let it through; it has
    // to end as 0.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    source.SetVolume(1.0f);
    source.PlayOneShot(click, 7.0f);
    EXPECT_EQ(Volumes(), (std::vector<float>{1.0f}));
}

TEST_F(AudioSourceTest, NoClipNoSoundAndADestroyedSourceFallsSilent) {
    {
        AudioSource source(backend);
        source.Play();                // no clip: logged, nothing
        source.PlayOneShot(nullptr);  // likewise
        EXPECT_FALSE(source.IsPlaying());
        source.SetClip(track);
        // A looping voice does not end by itself, so the empty backend after this scope must come
        // from destroying the source.
        source.SetLoop(true);
        source.Play();
    }
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(AudioSourceTest, SourceOnAClosedOutputStaysQuiet) {
    AudioSource source(backend);
    source.SetClip(track);
    backend->Close();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}
