/*
 * Drives the music and effects service through simulated frames and checks what reaches the silent
 * output. A test makes the service with its event rows and fade times, asks for sounds, then moves
 * the clock; fades, track ends and pauses progress only with those frames. Results are read in two
 * places: the music source shows volume and looping, while the output's voices show what is really
 * heard. Tests that go through several cases reset the world before creating the service again,
 * because a live instance would otherwise be kept.
 */
#include <gmock/gmock.h>

#include <limits>

#include "AudioTestSupport.h"

namespace {

using audio_test::Asset;
using audio_test::Clip;
using audio_test::LogRecorder;
using Event = AudioManager::AudioEvent;
using Type = AudioInfo::EAudioType;
using ::testing::ElementsAre;

class AudioManagerTest : public audio_test::AudioTest {
protected:
    // Looked up through the instance on each call, so it follows a service recreated after a
    // reset. It needs a live service: call it only after Create().
    engine::AudioSource& Music() { return *AudioManager::Instance()->musicSource; }

    // The clips come before the assets that hold them, because members are initialised in the
    // order they are declared.
    AudioInfo::Clip menuClip = Clip("menu", 60.0);
    AudioInfo::Clip moonClip = Clip("moon", 60.0);
    std::shared_ptr<const AudioInfo> menu = Asset("MUSIC_Menu", Type::Music, {menuClip}, 0.6f);
    std::shared_ptr<const AudioInfo> moon = Asset("MUSIC_Moon", Type::Music, {moonClip}, 0.5f);
    AudioInfo::Clip click = Clip("click", 0.2);
    AudioInfo::Clip build = Clip("build", 1.0);
};

}  // namespace

TEST_F(AudioManagerTest, AFadeInEndsExactlyAtTheAssetsVolumeAndLoopsItsOneClip) {
    AudioManager& audio = Create();
    audio.PlayMusic(menu);
    EXPECT_TRUE(Music().IsClipPlaying());
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_TRUE(Music().Loop());

    Run(1.0);
    // One second into the 2 s fade is half of 0.6. The tolerance covers the frame steps; after the
    // fade the volume is compared exactly, so the last step has to land on the target.
    EXPECT_NEAR(Music().Volume(), 0.3f, 0.02f);
    EXPECT_TRUE(audio.IsMusicFading());
    Run(1.2);
    EXPECT_EQ(Music().Volume(), 0.6f);
    EXPECT_FALSE(audio.IsMusicFading());

    Run(130.0);  // twice the clip's length: it repeats
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
    EXPECT_EQ(output->Voices().begin()->second.volume, 0.6f);
}

TEST_F(AudioManagerTest, AFadeOutEndsExactlyAtZeroWithTheSourceStopped) {
    AudioManager& audio = Create();
    audio.PlayMusic(menu);
    Run(3.0);
    audio.StopMusicWithFade(3.0f);
    Run(1.5);
    // Halfway through the 3 s fade, 0.6 has dropped to 0.3, and the clip must still sound until
    // the end.
    EXPECT_NEAR(Music().Volume(), 0.3f, 0.02f);
    EXPECT_TRUE(Music().IsClipPlaying());
    Run(1.6);
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_FALSE(Music().IsClipPlaying());
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(audio.IsMusicFading());
}

TEST_F(AudioManagerTest, TheSameMusicAgainChangesNothingUntilItHasStopped) {
    AudioManager& audio = Create();
    audio.PlayMusic(menu);
    Run(1.0);
    // A voice's id tells a track that plays on from one that was restarted: the clip would be the
    // same in both cases, the id would not.
    const auto voice = output->Voices().begin()->first;
    const float volume = Music().Volume();
    audio.PlayMusic(menu);
    EXPECT_EQ(output->Voices().begin()->first, voice);
    EXPECT_EQ(Music().Volume(), volume);
    Run(2.0);
    EXPECT_EQ(Music().Volume(), 0.6f);

    audio.StopMusicWithFade(1.0f);
    Run(1.5);
    ASSERT_TRUE(Playing().empty());
    audio.PlayMusic(menu);
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
    EXPECT_LT(Music().Volume(), 0.05f);  // back with a fade-in
    Run(2.5);
    EXPECT_EQ(Music().Volume(), 0.6f);
}

TEST_F(AudioManagerTest, NewMusicFadesTheOldTrackOutThenTheNewOneIn) {
    AudioManager& audio = Create();
    audio.PlayMusic(menu);
    Run(3.0);
    audio.PlayMusic(moon);
    EXPECT_EQ(audio.MusicAsset(), moon);
    Run(2.0);
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
    // The old track fades over 3 s from 0.6, so a third of it, 0.2, is left after 2 s. The new one
    // is heard only once those 3 s are over, though MusicAsset() names it from the moment of the
    // request.
    EXPECT_NEAR(Music().Volume(), 0.2f, 0.02f);
    Run(1.2);
    EXPECT_THAT(Playing(), ElementsAre(moonClip));
    Run(2.5);
    EXPECT_EQ(Music().Volume(), 0.5f);
    EXPECT_TRUE(Music().Loop());
}

TEST_F(AudioManagerTest, APlaylistAlternatesItsTracksWithASilentPauseBetween) {
    AudioManager& audio = Create({}, 2.0f, 3.0f);
    const AudioInfo::Clip a = Clip("a", 10.0);
    const AudioInfo::Clip b = Clip("b", 10.0);
    const auto playlist = Asset("list", Type::Music, {a, b}, 0.8f, true);
    audio.PlayMusic(playlist);
    ASSERT_EQ(Playing().size(), 1u);
    const AudioInfo::Clip first = Playing().front();
    // Either clip may open the playlist, so the expected order is built from the one that did.
    const AudioInfo::Clip second = first == a ? b : a;
    // A looping source would never reach the end of its clip, and the playlist could not move on.
    EXPECT_FALSE(Music().Loop());

    // Each track: 10 s of sound, then 3 s of silence; the next one fades in.
    std::vector<AudioInfo::Clip> heard;
    // Four rounds of 13 s at 30 frames a second make 1560 frames. A clip is noted only when it
    // differs from the last one noted, so a track that plays for many frames appears once. Frame
    // 330 is about 11 s in, within the silence from 10 to 13 s.
    for (int i = 0; i < 4 * 13 * 30; ++i) {
        Step(1.0 / 30.0);
        const std::vector<AudioInfo::Clip> now = Playing();
        if (!now.empty() && (heard.empty() || heard.back() != now.front())) heard.push_back(now.front());
        if (i == 11 * 30) {
            EXPECT_TRUE(Playing().empty()) << "the pause after the first track";
        }
    }
    EXPECT_THAT(heard, ElementsAre(first, second, first, second));
    EXPECT_TRUE(audio.IsPlaylistRunning());
}

TEST_F(AudioManagerTest, TwoClipsThatDoNotLoopPlayOneOfThemOverAndOver) {
    AudioManager& audio = Create();
    const AudioInfo::Clip a = Clip("a", 10.0);
    const AudioInfo::Clip b = Clip("b", 10.0);
    audio.PlayMusic(Asset("pair", Type::Music, {a, b}, 1.0f, false));
    const AudioInfo::Clip chosen = Playing().at(0);
    // Without the asset's loop flag two clips are no playlist: one is picked and the source itself
    // repeats it. In 45 s the 10 s clip runs out four times and must come back each time.
    EXPECT_TRUE(Music().Loop());
    EXPECT_FALSE(audio.IsPlaylistRunning());
    Run(45.0);
    EXPECT_THAT(Playing(), ElementsAre(chosen));
}

TEST_F(AudioManagerTest, SwitchingMusicOffAndOnWithinTheFadeOutEndsWithTheMusicPlaying) {
    // The settings panel switches the service, then asks for the menu music when it turns on.
    AudioManager& audio = Create({{Event::MUSIC_Menu, menu}});
    audio.Play(Event::MUSIC_Menu);
    Run(3.0);
    audio.ToggleMusic(false);
    // One second into the 3 s fade-out the old track is still sounding when the music is wanted
    // again. The 6 s that follow outlast the rest of that fade and a full 2 s fade-in, so a late
    // stop from the first switch would show.
    Run(1.0);
    audio.ToggleMusic(true);
    audio.Play(Event::MUSIC_Menu);
    Run(6.0);
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
    EXPECT_EQ(Music().Volume(), 0.6f);
    EXPECT_TRUE(audio.IsMusicOn());

    // On while on and playing: nothing changes.
    const auto voice = output->Voices().begin()->first;
    audio.ToggleMusic(true);
    audio.Play(Event::MUSIC_Menu);
    Run(1.0);
    EXPECT_EQ(output->Voices().begin()->first, voice);
    EXPECT_EQ(Music().Volume(), 0.6f);
}

TEST_F(AudioManagerTest, SwitchingMusicOffStartsNothingUntilTheCallerAsksAgain) {
    AudioManager& audio = Create({{Event::MUSIC_Menu, menu}});
    audio.Play(Event::MUSIC_Menu);
    Run(3.0);
    audio.ToggleMusic(false);
    Run(4.0);
    EXPECT_TRUE(Playing().empty());
    // Requests made while the music is off are dropped, not kept: after it is switched on again
    // below, silence lasts until a new request comes.
    audio.Play(Event::MUSIC_Menu);
    audio.PlayMusic(moon);
    Run(3.0);
    EXPECT_TRUE(Playing().empty());

    audio.ToggleMusic(true);  // the switch's own call runs while it is still off
    Run(3.0);
    EXPECT_TRUE(Playing().empty());
    audio.Play(Event::MUSIC_Menu);
    Run(3.0);
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
}

TEST_F(AudioManagerTest, SwitchingOffAsAFadeInBeginsStopsTheMusicAtOnce) {
    AudioManager& audio = Create();
    audio.PlayMusic(menu);  // no frame time has passed: the fade is still at 0
    ASSERT_EQ(Music().Volume(), 0.0f);
    audio.ToggleMusic(false);
    // No frame runs between the switch and this check, so the stop has to happen inside the call
    // itself.
    EXPECT_TRUE(Playing().empty());
    Run(5.0);
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(audio.IsMusicFading());
}

TEST_F(AudioManagerTest, ASingleTrackReplacingAPlaylistEndsThePlaylist) {
    const AudioInfo::Clip a = Clip("a", 5.0);
    const AudioInfo::Clip b = Clip("b", 5.0);
    const auto playlist = Asset("list", Type::Music, {a, b}, 1.0f, true);
    struct Case {
        const char* name;
        double playFor;  // how long the playlist plays before the single track is asked for
    };
    // During a track (a fade-over follows), and during the silent pause between two tracks.
    for (const Case c : {Case{"during a track", 2.0}, Case{"between tracks", 6.5}}) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        AudioManager& audio = Create();
        audio.PlayMusic(playlist);
        Run(c.playFor);
        audio.PlayMusic(moon);
        EXPECT_FALSE(audio.IsPlaylistRunning());
        Run(10.0);
        EXPECT_THAT(Playing(), ElementsAre(moonClip));
        audio.StopMusicWithFade(1.0f);
        // Long enough for a further track to start and be heard if the playlist's sequence were
        // still alive behind the single track.
        Run(20.0);
        EXPECT_TRUE(Playing().empty()) << "no playlist track comes back";
    }
}

TEST_F(AudioManagerTest, StoppingAPlaylistStartsNoFurtherTrack) {
    const auto playlist = Asset("list", Type::Music, {Clip("a", 5.0), Clip("b", 5.0)}, 1.0f, true);
    for (const bool switchOff : {false, true}) {
        for (const double stopAt : {2.0, 6.5}) {  // during a track, and in the pause after it
            SCOPED_TRACE(std::string(switchOff ? "switched off" : "stopped") + " at " +
                         std::to_string(stopAt));
            ResetWorld();
            // Switching the music off stores that choice, and a new service reads it when created.
            // Without clearing it here, the second switched-off round would start silent and prove
            // nothing.
            engine::Preferences::DeleteAll();
            AudioManager& audio = Create();
            audio.PlayMusic(playlist);
            Run(stopAt);
            if (switchOff) {
                audio.ToggleMusic(false);
            } else {
                audio.StopMusicWithFade(1.0f);
            }
            Run(30.0);
            EXPECT_TRUE(Playing().empty());
            EXPECT_FALSE(audio.IsPlaylistRunning());
        }
    }
}

TEST_F(AudioManagerTest, AFadeOfNoTimeHappensAtOnce) {
    // NaN fails every ordered comparison, so a check such as time <= 0 alone would let it through
    // into the fade arithmetic.
    for (const float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        ResetWorld();
        AudioManager& audio = Create({}, time, time);
        Step(1.0 / 30.0);
        audio.PlayMusic(menu);
        // Full volume is expected in the same call, with no frame in between. Replacing a track is
        // given one frame below before it is checked.
        EXPECT_EQ(Music().Volume(), 0.6f);
        audio.PlayMusic(moon);
        Step(1.0 / 30.0);
        EXPECT_THAT(Playing(), ElementsAre(moonClip));
        EXPECT_EQ(Music().Volume(), 0.5f);
        audio.StopMusicWithFade(time);
        EXPECT_TRUE(Playing().empty());
        EXPECT_EQ(Music().Volume(), 0.0f);
        EXPECT_FALSE(audio.IsMusicFading());
    }
}

TEST_F(AudioManagerTest, OnlyMusicAssetsPlayAsMusic) {
    AudioManager& audio = Create();
    audio.PlayMusic(nullptr);
    audio.PlayMusic(Asset("amb", Type::Ambient, {menuClip}));
    audio.PlayMusic(Asset("fx", Type::SFX, {menuClip}));
    // A music asset without clips has nothing to play and must not leave a fade running either.
    audio.PlayMusic(Asset("empty", Type::Music, {}));
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(audio.IsMusicFading());
}

TEST_F(AudioManagerTest, EventsPlayTheirFirstRowsAssetByItsType) {
    const auto buildSound = Asset("build", Type::SFX, {build}, 0.7f);
    const auto clickSound = Asset("click", Type::UI, {click}, 0.9f);
    AudioManager& audio = Create({
        {Event::SFX_ConstructionBuild, buildSound},
        {Event::SFX_ConstructionBuild, clickSound},  // a later row of the same event is not used
        {Event::UI_Click, clickSound},
        {Event::MUSIC_Moon, moon},
        {Event::SFX_LandingLoop, Asset("ambient", Type::Ambient, {menuClip})},
    });
    audio.Play(Event::SFX_ConstructionBuild);
    audio.Play(Event::UI_Click);
    EXPECT_THAT(Playing(), ElementsAre(build, click));
    std::vector<float> volumes;
    for (const auto& [id, voice] : output->Voices()) volumes.push_back(voice.volume);
    // Voices come oldest first, so 0.7 belongs to the build sound. Had the later row been used,
    // both would be 0.9.
    EXPECT_THAT(volumes, ElementsAre(0.7f, 0.9f));

    audio.Play(Event::SFX_LandingLoop);  // Ambient goes the music's way, which plays only Music
    EXPECT_THAT(Playing(), ElementsAre(build, click));
    audio.Play(Event::MUSIC_Moon);
    EXPECT_EQ(audio.MusicAsset(), moon);

    LogRecorder log;
    audio.Play(Event::UI_GotResource);
    audio.Play(Event::UI_GotResource);
    // The same event was asked for twice, yet the missing sound is reported once.
    EXPECT_EQ(log.Count("No sound is set for the event [UI_GotResource]"), 1);
}

TEST_F(AudioManagerTest, EffectsOverlapAndTheSwitchSilencesOnlyLaterOnes) {
    const auto buildSound = Asset("build", Type::SFX, {build});
    AudioManager& audio = Create({{Event::SFX_ConstructionBuild, buildSound}});
    audio.Play(Event::SFX_ConstructionBuild);
    Step(0.5);
    audio.Play(Event::SFX_ConstructionBuild);
    EXPECT_EQ(Playing().size(), 2u);

    audio.ToggleSFX(false);
    EXPECT_EQ(Playing().size(), 2u);  // what plays goes on
    audio.Play(Event::SFX_ConstructionBuild);
    audio.PlaySFX(buildSound);
    audio.PlaySFXRaw(build);
    EXPECT_EQ(Playing().size(), 2u);
    // The clip lasts 1 s and the second copy began at 0.5 s, so it ends at 1.5 s; this step
    // reaches 1.6 s, when both are over.
    Step(1.1);
    EXPECT_TRUE(Playing().empty());

    audio.ToggleSFX(true);
    audio.PlaySFX(menu);  // music never plays as an effect
    audio.PlaySFX(nullptr);
    EXPECT_TRUE(Playing().empty());
    audio.PlaySFX(buildSound);
    EXPECT_THAT(Playing(), ElementsAre(build));
}

TEST_F(AudioManagerTest, TheSwitchesAreReadAtCreationAndStoredWhenToggled) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool expected;
    };
    // Only a stored "False" turns the switches off; a missing or unreadable value leaves them on.
    // The value is written before Create() because creation is when it is read.
    for (const Case c :
         {Case{nullptr, true}, Case{"True", true}, Case{"False", false}, Case{"garbage", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing");
        ResetWorld();
        engine::Preferences::DeleteAll();
        if (c.stored) {
            engine::Preferences::SetString(AudioManager::MUSIC_TOGGLED, c.stored);
            engine::Preferences::SetString(AudioManager::SFX_TOGGLED, c.stored);
        }
        AudioManager& audio = Create();
        EXPECT_EQ(audio.IsMusicOn(), c.expected);
        EXPECT_EQ(audio.IsSfxOn(), c.expected);
    }

    LogRecorder log;
    AudioManager::Instance()->ToggleMusic(false);
    AudioManager::Instance()->ToggleSFX(false);
    EXPECT_TRUE(log.Contains("Music toggled to be [False]"));
    EXPECT_TRUE(log.Contains("Sfx toggled to be [False]"));
    engine::Preferences::Reset();  // as a restart: only what was saved comes back
    EXPECT_EQ(engine::Preferences::GetString(AudioManager::MUSIC_TOGGLED), "False");
    EXPECT_EQ(engine::Preferences::GetString(AudioManager::SFX_TOGGLED), "False");
    AudioManager::Instance()->ToggleMusic(true);
    EXPECT_TRUE(log.Contains("Music toggled to be [True]"));
    EXPECT_EQ(engine::Preferences::GetString(AudioManager::MUSIC_TOGGLED), "True");
}

TEST_F(AudioManagerTest, ASecondServiceGivesWayToTheFirst) {
    AudioManager& first = Create();
    AudioManager::Initialize();
    EXPECT_EQ(AudioManager::Instance(), &first);
    Step(0.1);
    // The template is still registered, so the second start-up could make another object. After
    // one frame a single service must be left, and it must be the first.
    EXPECT_EQ(engine::SceneManager::FindAll<AudioManager>().size(), 1u);
    EXPECT_EQ(AudioManager::Instance(), &first);

    first.PlayMusic(menu);
    engine::Destroy(first.gameObject());
    Step(0.1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(Playing().empty()) << "a service that is gone makes no sound";
    EXPECT_EQ(AudioManager::Asset("MUSIC_Menu"), nullptr);
}

TEST_F(AudioManagerTest, TheServiceOutlivesSceneLoads) {
    // Empty scenes are enough: whatever still plays after the load must come from the service
    // itself, which was created before the first scene started.
    engine::SceneManager::Register("One", [](engine::Scene&) {});
    engine::SceneManager::Register("Two", [](engine::Scene&) {});
    Create();
    engine::World::Start("One");
    AudioManager::Instance()->PlayMusic(menu);
    engine::SceneManager::LoadScene("Two");
    Run(3.0);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_THAT(Playing(), ElementsAre(menuClip));
}
