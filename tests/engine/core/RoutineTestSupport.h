#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

// Frames driven by hand on a fake clock; every routine left over is destroyed after the test.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::Time::SetClock(clock);
    }
    void TearDown() override {
        engine::Scheduler::Reset();
        engine::Time::Reset();
    }

    // One frame of `seconds` clock time.
    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        engine::Time::BeginFrame();
        engine::Scheduler::Tick();
    }

    // Runs frames until `done` holds, yielding to the workers in between; false if it never does. The
    // cap is wall time, not a frame count: on a loaded machine a worker may not run for a long while.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Frame();
            std::this_thread::yield();
        }
        return done();
    }

    // Waits, without running frames, until a worker makes `done` hold; false after `cap` of wall time,
    // so a worker that never starts (a stuck thread creation under an emulator) fails the test instead
    // of hanging it.
    static bool WaitUntilWorker(const std::function<bool()>& done,
                                std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
};

// Counts its destruction, so a test sees a frame's locals go.
struct Probe {
    explicit Probe(std::function<void()> onDestroy) : _onDestroy(std::move(onDestroy)) {}
    ~Probe() { _onDestroy(); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

private:
    std::function<void()> _onDestroy;
};
