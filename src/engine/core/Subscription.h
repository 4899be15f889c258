#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// What an event's subscriber list, or a service slot's installs, look like to their handles.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Remove(std::uint64_t token) = 0;
};

// An owned subscription to an event, or an install in a ServiceSlot: ends when it is destroyed or
// reset. Safe to outlive the event or the slot.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventSource> source, std::uint64_t token)
        : _source(std::move(source)), _token(token) {}
    ~Subscription() { Reset(); }

    Subscription(Subscription&& other) noexcept : _source(std::move(other._source)), _token(other._token) {
        other._token = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::move(other._source);
            _token = other._token;
            other._token = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (_token == 0) return;
        if (auto source = _source.lock()) source->Remove(_token);
        _source.reset();
        _token = 0;
    }
    bool Active() const { return _token != 0 && !_source.expired(); }

private:
    std::weak_ptr<EventSource> _source;
    std::uint64_t _token = 0;
};

}  // namespace engine
