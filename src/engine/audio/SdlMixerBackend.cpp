/*
 * Plays clips through SDL_mixer with a table whose index is the mixer's channel number and whose
 * entry names the voice and clip on it. Play clears out what has finished, finds or makes the
 * decoded sound, takes a free channel and gives it a new voice id, by which the other calls find
 * the channel again. Open has to succeed before anything can play, and Close undoes what it set
 * up.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceRequest.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// SDL_mixer counts volume from 0 to 128, so 0.3 gives 38.4 and is rounded to 38.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(VoiceRequest::ClampVolume(volume) * MIX_MAX_VOLUME));
}

std::string MixError() {
    const char* error = Mix_GetError();
    return (error != nullptr && *error != '\0') ? error : "no reason given";
}

}  // namespace

SdlMixerBackend::~SdlMixerBackend() { Close(); }

bool SdlMixerBackend::Open() {
    if (_open) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("[Audio] SDL audio could not start: ") + SDL_GetError());
            return false;
        }
        _ownsAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        Log::Warning("[Audio] No sound device could be opened: " + MixError());
        Mix_Quit();
        if (_ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsAudio = false;
        return false;
    }
    // The table takes the count the mixer really granted, so its indexes are valid channel
    // numbers.
    _channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), Channel{});
    _open = true;
    _fullWarned = false;
    return true;
}

void SdlMixerBackend::Close() {
    if (!_open) return;
    // Channels halt before their chunks are freed, and the chunks are freed while the device is
    // still open. _next is left alone, so ids stay unique when the output opens again.
    Mix_HaltChannel(-1);
    _channels.clear();
    for (auto& [id, decoded] : _decoded) {
        if (decoded.chunk != nullptr) Mix_FreeChunk(decoded.chunk);
    }
    _decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (_ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsAudio = false;
    _open = false;
}

std::string SdlMixerBackend::Name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer (") + (driver != nullptr ? driver : "no driver") + ")";
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!VoiceRequest::IsPlayable(_open, clip)) return 0;
    Sweep();
    Mix_Chunk* chunk = Decode(clip);
    if (chunk == nullptr) return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        if (!_fullWarned) {
            Log::Warning("[Audio] All " + std::to_string(_channels.size()) +
                         " voices are busy; further sounds are dropped until one ends");
            // Set back only by Open, so the warning comes once per opening.
            _fullWarned = true;
        }
        return 0;
    }
    // The volume goes first so the sound does not start with a click at full volume.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("[Audio] The sound [" + clip->Name() + "] could not be played: " + MixError());
        return 0;
    }
    const VoiceId voice = _next++;
    // Holding the clip here keeps the cache's weak reference from expiring, so Sweep does not free
    // a chunk that is still sounding.
    _channels[static_cast<std::size_t>(channel)] = Channel{voice, clip};
    return voice;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)] = Channel{};
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) {
    const int channel = ChannelOf(voice);
    // A finished voice stays in the table until the next Sweep, so the mixer has to be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

Mix_Chunk* SdlMixerBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
    auto found = _decoded.find(clip->Id());
    if (found != _decoded.end()) return found->second.chunk;
    const std::string& bytes = clip->Bytes();
    // The stream reads the clip's own bytes without copying them; the 1 passed below makes the
    // mixer close it, also when loading fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    // A failure is remembered too, so a sound played every turn is not reported every turn.
    if (chunk == nullptr)
        Log::Error("[Audio] The sound [" + clip->Name() + "] cannot be decoded: " + MixError());
    _decoded.emplace(clip->Id(), Decoded{clip, chunk});
    return chunk;
}

void SdlMixerBackend::Sweep() {
    // Finished channels go first: one may hold the last reference to a clip, whose decoded sound
    // can then be freed in the same pass.
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].voice != 0 && Mix_Playing(static_cast<int>(i)) == 0) _channels[i] = Channel{};
    }
    for (auto it = _decoded.begin(); it != _decoded.end();) {
        if (it->second.clip.expired()) {
            if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
            it = _decoded.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlMixerBackend::FreeChannel() {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].voice == 0 && Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    }
    // Growth doubles up to the limit, 16, 32, 64, 128, and starts from 1 if the mixer had granted
    // none. The first added channel has the old count as its index.
    const int count = static_cast<int>(_channels.size());
    if (count >= kMaxChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(kMaxChannels, std::max(1, count * 2)));
    if (grown <= count) return -1;
    _channels.resize(static_cast<std::size_t>(grown));
    return count;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    // Free channels carry voice 0, so without this check 0 would match one of them.
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
