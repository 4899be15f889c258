/*
 * Holds the process's one sound output in a function-local static that begins empty. Start and Use
 * fill it, falling back to a silent backend when the wanted one does not open. Shutdown empties
 * it, after which the next Backend call starts afresh.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/IAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::shared_ptr<IAudioBackend>& Current() {
    static std::shared_ptr<IAudioBackend> backend;
    return backend;
}

std::shared_ptr<IAudioBackend> Silent() {
    auto silent = std::make_shared<SilentBackend>();
    silent->Open();
    return silent;
}

}  // namespace

std::shared_ptr<IAudioBackend> AudioOutput::Start() {
    if (Current()) return Current();
    auto mixer = std::make_shared<SdlMixerBackend>();
    if (mixer->Open()) {
        Current() = mixer;
    } else {
        Current() = Silent();
    }
    Log::Info("[Audio] Sound output: " + Current()->Name());
    return Current();
}

std::shared_ptr<IAudioBackend> AudioOutput::Backend() { return Current() ? Current() : Start(); }

void AudioOutput::Use(std::shared_ptr<IAudioBackend> backend) {
    // The old output closes before the new one opens, so the two never hold the device together.
    Shutdown();
    if (!backend) return;
    if (!backend->Open()) {
        Log::Warning("[Audio] The sound output " + backend->Name() + " did not open; playing silently");
        backend = Silent();
    }
    Current() = std::move(backend);
    Log::Info("[Audio] Sound output: " + Current()->Name());
}

void AudioOutput::Shutdown() {
    // Closing comes first because sources may share the backend, and dropping this reference alone
    // would then leave it playing.
    if (Current()) Current()->Close();
    Current().reset();
}

}  // namespace engine
