#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "audio/AudioInfo.h"
#include "audio/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

// The game's one sound service: a long-lived component with a music source and an effects source.
// Game code asks for sounds by event; the content's event table gives each event its asset. Music
// changes fade the old track out and the new one in, a music asset of several looping clips plays as
// a playlist, and the music and effects switches are kept in the preferences. Main thread only.
class AudioManager : public engine::Component {
public:
    enum class AudioEvent : std::int32_t {
        SFX_ConstructionBuild = 0,
        SFX_Terraformation = 1,
        SFX_TerraformationWater = 2,
        SFX_LandingLoop = 3,
        SFX_LandingFinished = 4,
        SFX_ConstructionDemolish = 5,
        UI_Click = 6,
        UI_GotResource = 7,
        UI_LostResource = 8,
        MUSIC_Menu = 9,
        MUSIC_Moon = 10,
        MUSIC_Mars = 11,
        SFX_BuildingOff = 12,
        SFX_BuildingOn = 13,
    };
    static constexpr int AUDIO_EVENT_COUNT = 14;

    // One row of the event table.
    struct EventToAudio {
        AudioEvent audioEvent = AudioEvent::UI_Click;
        std::shared_ptr<const AudioInfo> audioInfo;
    };

    // What interface events wired in content call; AudioPlayer forwards each call to the service.
    class IAudioPlayer {
    public:
        virtual ~IAudioPlayer() = default;
        virtual void Play(AudioEvent audioEvent) = 0;
        virtual void PlaySFX(const std::shared_ptr<const AudioInfo>& asset) = 0;
        virtual void PlayMusic(const std::shared_ptr<const AudioInfo>& asset) = 0;
        virtual bool IsMusicOn() const = 0;
        virtual bool isSfxOn() const = 0;
    };

    static constexpr std::string_view TEMPLATE_NAME = "Audio Manager";
    static constexpr std::string_view MUSIC_TOGGLED = "MUSIC_TOGGLED";
    static constexpr std::string_view SFX_TOGGLED = "SFX_TOGGLED";

    // The event's name as code and content write it ("UI_Click"); empty for a value out of range.
    static std::string_view EventName(AudioEvent audioEvent);
    static std::optional<AudioEvent> ParseEvent(std::string_view name);

    // Registers the "Audio Manager" object template (filled from the content's sound file) and the
    // start-up hook that creates it.
    static void RegisterTemplate();
    // The start-up hook: creates the service from its template and keeps it across scene loads.
    static void Initialize();

    // The running service; null before the start-up hook ran and after it was destroyed.
    static AudioManager* Instance();
    // The service's asset of this name (a mission's or a tileset's music); null without a service, for
    // the empty name, and (logged once) for a name the content does not hold.
    static std::shared_ptr<const AudioInfo> Asset(std::string_view name);

    // Set by the template before Awake; the sources are made in Awake when the template left them out.
    std::unique_ptr<engine::AudioSource> musicSource;
    std::unique_ptr<engine::AudioSource> sfxSource;
    float musicFadeInTime = 2.0f;
    float musicFadeOutTime = 3.0f;
    std::vector<EventToAudio> audioEventsMap;  // the first row of an event wins
    SoundLibrary library;

    // Plays the asset of the event's first row: effects and interface sounds through PlaySFX, music
    // through PlayMusic (an Ambient asset plays nothing). No row: nothing, logged once per event.
    void Play(AudioEvent audioEvent);
    // One random clip of the asset, once, on the effects source at the asset's volume, over whatever
    // plays; nothing for a Music asset or while effects are off.
    void PlaySFX(const std::shared_ptr<const AudioInfo>& asset);
    // Changes the music: a fade-out of the playing track, then a fade-in of a random clip of the asset,
    // repeated unless the asset is a playlist, whose tracks then follow each other. Nothing for a
    // non-Music asset, while music is off, or when the asset already plays.
    void PlayMusic(const std::shared_ptr<const AudioInfo>& asset);
    // Fades the music out over the time and stops it (at once when it is silent already).
    void StopMusicWithFade(float seconds);

    // The settings' switches. Switching music off fades it out; switching it on leaves the caller to
    // ask for the music it wants. Both are stored in the preferences at once.
    void ToggleMusic(bool on);
    void ToggleSFX(bool on);
    bool IsMusicOn() const { return _isMusicOn; }
    bool IsSfxOn() const { return _isSfxOn; }

    // Without fades or assets (tools): the clip on the music source, looping as the source is set.
    void PlayMusicRaw(const AudioInfo::Clip& clip);
    void PlaySFXRaw(const AudioInfo::Clip& clip);
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);

    // The music asset asked for last (tests, the settings panel).
    const std::shared_ptr<const AudioInfo>& MusicAsset() const { return _musicAudioInfo; }
    bool IsMusicFading() const { return _musicFade.IsRunning(); }
    bool IsPlaylistRunning() const { return _playlist.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Fades from silence (or, without `restart`, from the volume now) up to `target` over `time`.
    engine::Task<> FadeIn(engine::AudioSource& source, float time, float target, bool restart);
    // Fades from the volume now down to 0 over `time`, then stops the source.
    engine::Task<> FadeOut(engine::AudioSource& source, float time);
    engine::Task<> FadeOutAndPlayNewTrack(float fadeOutTime, AudioInfo::Clip clip,
                                          std::shared_ptr<const AudioInfo> asset);
    engine::Task<> HandlePlaylist(std::shared_ptr<const AudioInfo> asset);
    void StartPlaylist(const std::shared_ptr<const AudioInfo>& asset);
    // The music is fading out to stop (switched off or told to stop) and has not stopped yet.
    bool IsStopping() const { return _stopping && _musicFade.IsRunning(); }

    bool _isMusicOn = true;
    bool _isSfxOn = true;
    bool _duplicate = false;
    bool _stopping = false;
    std::shared_ptr<const AudioInfo> _musicAudioInfo;
    engine::RoutineHandle _musicFade;
    engine::RoutineHandle _playlist;
    std::set<AudioEvent> _reportedMissing;
};
