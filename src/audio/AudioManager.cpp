/*
 * Turns requests for sounds by event into calls on two audio sources, and keeps the music and
 * effects switches in step with the preferences. The template fills a component with the library,
 * the event rows and the fade times; Awake then claims the global pointer and makes the sources,
 * and Instance hands that component to callers. Play finds an event's row and passes its asset to
 * PlaySFX or PlayMusic by type. Awake must run before anything plays, because the play methods use
 * the sources unchecked.
 */
#include "audio/AudioManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"

namespace {

AudioManager* g_instance = nullptr;

// Indexed by the enum's value, so the order must follow AudioEvent: "UI_Click" sits at index 6 and
// UI_Click is 6. Two swapped names would still compile, but the content's rows would land on the
// wrong events.
constexpr std::array<std::string_view, AudioManager::AUDIO_EVENT_COUNT> kEventNames = {
    "SFX_ConstructionBuild",
    "SFX_Terraformation",
    "SFX_TerraformationWater",
    "SFX_LandingLoop",
    "SFX_LandingFinished",
    "SFX_ConstructionDemolish",
    "UI_Click",
    "UI_GotResource",
    "UI_LostResource",
    "MUSIC_Menu",
    "MUSIC_Moon",
    "MUSIC_Mars",
    "SFX_BuildingOff",
    "SFX_BuildingOn",
};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The rows of the library's event table, in order; a row naming no event we know is logged and left out.
std::vector<AudioManager::EventToAudio> EventTable(const SoundLibrary& library) {
    std::vector<AudioManager::EventToAudio> rows;
    for (const SoundLibrary::EventRow& row : library.Events()) {
        if (std::optional<AudioManager::AudioEvent> event = AudioManager::ParseEvent(row.audioEvent)) {
            rows.push_back({*event, row.audioInfo});
        } else {
            engine::Log::Error("[Audio] The sound file names an unknown sound event [" + row.audioEvent +
                               "]");
        }
    }
    return rows;
}

}  // namespace

std::string_view AudioManager::EventName(AudioEvent audioEvent) {
    // A negative value becomes a huge index in this cast, so the single upper-bound test below
    // covers both ends of the range.
    const auto index = static_cast<std::size_t>(audioEvent);
    return index < kEventNames.size() ? kEventNames[index] : std::string_view();
}

std::optional<AudioManager::AudioEvent> AudioManager::ParseEvent(std::string_view name) {
    for (std::size_t i = 0; i < kEventNames.size(); ++i) {
        if (kEventNames[i] == name) return static_cast<AudioEvent>(i);
    }
    return std::nullopt;
}

void AudioManager::RegisterTemplate() {
    engine::ObjectTemplates::Register(std::string(TEMPLATE_NAME), [](engine::GameObject& object) {
        AudioManager& service = object.AddComponent<AudioManager>();
        service.library = SoundLibrary::FromContent();
        service.audioEventsMap = EventTable(service.library);
        // A time the file leaves out keeps the member's own default, 2 seconds in and 3 out; a 0
        // in the file counts as set and replaces it.
        service.musicFadeInTime = service.library.musicFadeInTime.value_or(service.musicFadeInTime);
        service.musicFadeOutTime = service.library.musicFadeOutTime.value_or(service.musicFadeOutTime);
    });
    engine::StartupHooks::BeforeFirstScene(&AudioManager::Initialize);
}

void AudioManager::Initialize() {
    engine::GameObject& service = engine::Instantiate(std::string(TEMPLATE_NAME));
    engine::SceneManager::DontDestroyOnLoad(service);
}

AudioManager* AudioManager::Instance() { return g_instance; }

std::shared_ptr<const AudioInfo> AudioManager::Asset(std::string_view name) {
    return g_instance != nullptr ? g_instance->library.Find(name) : nullptr;
}

void AudioManager::Awake() {
    if (g_instance != nullptr && g_instance != this) {
        // The first service keeps playing; a second one would fight it for the music.
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    _isMusicOn = engine::Preferences::GetBool(MUSIC_TOGGLED, true);
    _isSfxOn = engine::Preferences::GetBool(SFX_TOGGLED, true);
    if (!musicSource) musicSource = std::make_unique<engine::AudioSource>();
    if (!sfxSource) sfxSource = std::make_unique<engine::AudioSource>();
}

// Destroying a duplicate must leave the pointer alone, or Instance would turn null while the first
// service is still playing.
void AudioManager::OnDestroy() {
    if (!_duplicate && g_instance == this) g_instance = nullptr;
}

void AudioManager::Play(AudioEvent audioEvent) {
    for (const EventToAudio& row : audioEventsMap) {
        if (row.audioEvent != audioEvent) continue;
        // A first row without an asset ends the search: later rows of the event are not tried and
        // no warning is logged.
        if (!row.audioInfo) return;
        switch (row.audioInfo->type) {
            case AudioInfo::EAudioType::UI:
            case AudioInfo::EAudioType::SFX:
                PlaySFX(row.audioInfo);
                break;
            case AudioInfo::EAudioType::Music:
            case AudioInfo::EAudioType::Ambient:
                // PlayMusic turns away every type but Music, which is why an Ambient asset ends
                // here without a sound.
                PlayMusic(row.audioInfo);
                break;
        }
        return;
    }
    // insert reports true only for an event not yet in the set, so an event fired every frame logs
    // one line.
    if (_reportedMissing.insert(audioEvent).second) {
        engine::Log::Warning("[Audio] No sound is set for the event [" + std::string(EventName(audioEvent)) +
                             "]");
    }
}

void AudioManager::PlaySFX(const std::shared_ptr<const AudioInfo>& asset) {
    // Only Music is refused by type, so an Ambient asset passed in directly does play, although
    // Play never sends one here.
    if (!asset || asset->type == AudioInfo::EAudioType::Music || !_isSfxOn) return;
    if (AudioInfo::Clip clip = asset->RandomClip()) sfxSource->PlayOneShot(clip, asset->volumeScale);
}

void AudioManager::ToggleMusic(bool on) {
    engine::Log::Info(std::string("Music toggled to be [") + TrueFalse(on) + "]");
    if (!on) {
        // Must come before _isMusicOn changes below: StopMusicWithFade returns at once when the
        // switch is off, and the track would play on.
        StopMusicWithFade(musicFadeOutTime);
    } else if (_musicAudioInfo) {
        // The switch is still off here, so this starts nothing that was off; the caller asks for the
        // music it wants once the switch is on.
        PlayMusic(_musicAudioInfo);
    }
    _isMusicOn = on;
    engine::Preferences::SetBool(MUSIC_TOGGLED, on);
    engine::Preferences::Save();
}

void AudioManager::ToggleSFX(bool on) {
    engine::Log::Info(std::string("Sfx toggled to be [") + TrueFalse(on) + "]");
    _isSfxOn = on;
    engine::Preferences::SetBool(SFX_TOGGLED, on);
    engine::Preferences::Save();
}

void AudioManager::PlayMusicRaw(const AudioInfo::Clip& clip) {
    if (!clip || !_isMusicOn) return;
    musicSource->SetClip(clip);
    musicSource->Play();
}

void AudioManager::PlaySFXRaw(const AudioInfo::Clip& clip) {
    if (clip && _isSfxOn) sfxSource->PlayOneShot(clip);
}

// A running fade steps on from the volume set here and ends at its own target, so the value lasts
// only when no fade is at work.
void AudioManager::SetMusicVolume(float volume) { musicSource->SetVolume(volume); }

void AudioManager::SetSFXVolume(float volume) { sfxSource->SetVolume(volume); }
