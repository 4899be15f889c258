/*
 * Checks that the player object passes calls on to the audio service and reads both switches from
 * it. With a service, its effects are counted as voices and its music is seen in the service's
 * current asset; without one, calls do nothing and both switches read as off.
 */
#include <gmock/gmock.h>

#include "AudioTestSupport.h"
#include "audio/AudioPlayer.h"

namespace {

using audio_test::Asset;
using audio_test::Clip;
using Event = AudioManager::AudioEvent;
using Type = AudioInfo::EAudioType;

class AudioPlayerTest : public audio_test::AudioTest {};

}  // namespace

TEST_F(AudioPlayerTest, ForwardsEveryCallToTheService) {
    const auto click = Asset("click", Type::UI, {Clip("click", 0.2)});
    const auto menu = Asset("menu", Type::Music, {Clip("menu", 30.0)});
    AudioManager& audio = Create({{Event::UI_Click, click}});
    AudioPlayer player;
    // Calls go through the interface, the way code holding only that type reaches the player.
    AudioManager::IAudioPlayer& wired = player;

    wired.Play(Event::UI_Click);
    wired.PlaySFX(click);
    EXPECT_EQ(Playing().size(), 2u);
    wired.PlayMusic(menu);
    EXPECT_EQ(audio.MusicAsset(), menu);
    EXPECT_TRUE(wired.IsMusicOn());
    EXPECT_TRUE(wired.isSfxOn());
    audio.ToggleSFX(false);
    audio.ToggleMusic(false);
    EXPECT_FALSE(wired.isSfxOn());
    EXPECT_FALSE(wired.IsMusicOn());
}

// No Create() here, so there is no instance to forward to.
TEST_F(AudioPlayerTest, WithoutAServiceNothingPlays) {
    AudioPlayer player;
    player.Play(Event::UI_Click);
    player.PlaySFX(Asset("click", Type::UI, {Clip("click", 0.2)}));
    player.PlayMusic(Asset("menu", Type::Music, {Clip("menu", 30.0)}));
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(player.IsMusicOn());
    EXPECT_FALSE(player.isSfxOn());
}
