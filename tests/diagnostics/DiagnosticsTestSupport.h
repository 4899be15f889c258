#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "diagnostics/LogCollector.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"

namespace diagnostics_test {

// A tm at the given time of day (the date does not matter to log lines).
inline std::tm TimeOfDay(int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = 125;
    time.tm_mon = 2;
    time.tm_mday = 9;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Fresh user data, cache and preferences folders, a quiet stderr and an empty collector per test.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        engine::Files::SetUserDataPath(userData.Path());
        engine::Files::SetCachePath(cache.Path());
        engine::Preferences::SetFolder(userData.Path());
        engine::Settings::Reload();
        ResetWorld();
        LogCollector::Reset();
    }
    void TearDown() override {
        ResetWorld();
        LogCollector::Reset();
        engine::Preferences::SetFolder({});
        engine::Files::SetUserDataPath({});
        engine::Settings::Reload();
        engine::Files::SetCachePath({});
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
    }

    static void ResetWorld() {
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::ObjectTemplates::Clear();
        engine::StartupHooks::Clear();
        engine::Scheduler::Reset();
        engine::Time::Reset();
    }

    // Runs the main thread's queue until the condition holds; false when it never does. Wall time,
    // generous for a loaded machine: workers write files and talk to a local server.
    static bool DriveUntil(const std::function<bool()>& done,
                           std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::Scheduler::Tick();
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    TempFolder userData;
    TempFolder cache;
};

}  // namespace diagnostics_test
