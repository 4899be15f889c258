#pragma once

namespace engine {

// A monotonic source of seconds; the frame time and timed waits read it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// The real clock: std::chrono::steady_clock in seconds.
class SteadyClock final : public Clock {
public:
    double Now() const override;
};

// A clock that only moves when told to, so timed code can be tested frame by frame.
class FakeClock final : public Clock {
public:
    void Advance(double seconds);
    void Set(double seconds);
    double Now() const override;

private:
    double _now = 0.0;
};

}  // namespace engine
