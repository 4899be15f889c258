#pragma once

#include <memory>

namespace engine {

class IAudioBackend;

// The one sound output of the process. Started once: SDL_mixer when a device opens, the silent
// backend otherwise, so a machine without sound runs the same game quietly. Main thread only.
class AudioOutput {
public:
    // Opens the output when none is open yet and logs which one plays; then answers it.
    static std::shared_ptr<IAudioBackend> Start();
    // The open output, started on first use. Never null.
    static std::shared_ptr<IAudioBackend> Backend();
    // Puts this backend in place (opened here; one that does not open is replaced by a silent one).
    // Tests use it to listen in; null closes the output, like Shutdown.
    static void Use(std::shared_ptr<IAudioBackend> backend);
    // Closes the output; sources that still hold it play nothing more.
    static void Shutdown();
};

}  // namespace engine
