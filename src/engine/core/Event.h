#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// A multicast callback. Handlers run synchronously in subscription order over a snapshot of the
// subscriber list, so a handler may subscribe or unsubscribe anything, or destroy the event, while
// it is raised. A handler removed during a raise is not called later in that raise; one added
// during a raise is first called by the next raise. Raising with no subscriber does nothing.
// Main-thread only, like the objects that own events.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Token-based: Remove(token) ends it. Tokens are never 0.
    Token Add(Handler handler) { return _state->Add(std::move(handler)); }
    void Remove(Token token) { _state->Remove(token); }

    // Owned: the subscription ends when the handle is destroyed.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const Token token = _state->Add(std::move(handler));
        return Subscription(std::weak_ptr<EventSource>(_state), token);
    }

    void Clear() {
        if (_state) _state->entries.clear();
    }
    bool HasSubscribers() const { return _state && !_state->entries.empty(); }
    std::size_t Count() const { return _state ? _state->entries.size() : 0; }

    void Raise(Args... args) const {
        if (!HasSubscribers()) return;
        const std::shared_ptr<State> keepAlive = _state;  // a handler may destroy this event
        const auto snapshot = keepAlive->entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool removed = false;
    };

    struct State final : EventSource {
        std::vector<std::shared_ptr<Entry>> entries;
        Token next = 1;

        Token Add(Handler handler) {
            const Token token = next++;
            entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
            return token;
        }
        void Remove(Token token) override {
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [token](const auto& entry) { return entry->token == token; });
            if (it == entries.end()) return;
            (*it)->removed = true;
            entries.erase(it);
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace engine
