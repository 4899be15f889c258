#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// The place of one process-wide service (the score sink, the text lookup, the UI hit test...). Its
// owner installs it and keeps the handle Install gives back; the service is uninstalled when the
// handle ends, so nothing is left pointing at an owner that is gone. Installs stack: the latest live
// one answers, and ending it brings back the one before, whichever order the handles end in.
// `T` is what is kept: a pointer, a shared pointer or a function.
template <class T>
class ServiceSlot {
public:
    ServiceSlot() : _state(std::make_shared<State>()) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    // Installs `service` until the handle ends (or is reset). The handle may outlive the slot.
    [[nodiscard]] Subscription Install(T service) {
        std::lock_guard lock(_state->mutex);
        const std::uint64_t token = _state->next++;
        _state->installs.emplace_back(token, std::move(service));
        return Subscription(_state, token);
    }

    // The latest live install (a copy, so a service that uninstalls itself while it runs stays alive
    // until it returns); an empty T when there is none.
    T Get() const {
        std::lock_guard lock(_state->mutex);
        return _state->installs.empty() ? T{} : _state->installs.back().second;
    }

    bool IsInstalled() const {
        std::lock_guard lock(_state->mutex);
        return !_state->installs.empty();
    }

private:
    struct State : EventSource {
        mutable std::mutex mutex;
        std::vector<std::pair<std::uint64_t, T>> installs;
        std::uint64_t next = 1;

        void Remove(std::uint64_t token) override {
            [[maybe_unused]] T removed{};  // released after the lock: its destructor may reach the slot again
            {
                std::lock_guard lock(mutex);
                for (auto it = installs.begin(); it != installs.end(); ++it) {
                    if (it->first == token) {
                        removed = std::move(it->second);
                        installs.erase(it);
                        break;
                    }
                }
            }
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace engine
