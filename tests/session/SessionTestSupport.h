#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/kits/LocalCloudKeyValueStore.h"
#include "session/RecordKeys.h"
#include "session/SaveContext.h"

// Platform flags a test sets by hand.
class FakeSaveContext : public SaveContext {
public:
    bool CloudServicesAvailable() const override { return cloud; }
    bool GameServicesAuthenticated() const override { return authenticated; }
    std::string PlayerAlias() const override { return alias; }
    void TrySynchronize() override { ++synchronizations; }
    engine::CloudKeyValueStore* CloudStore() const override { return store; }

    bool cloud = false;
    bool authenticated = false;
    std::string alias;
    int synchronizations = 0;
    engine::CloudKeyValueStore* store = nullptr;
};

// A fresh user data folder, fixed record keys, a fake platform and the log lines of the test.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scheduler::Reset();
        engine::Files::SetUserDataPath(temp.Path());
        RecordKeys::Install(Pair(1), Pair(2), Pair(3));
        SaveContext::Install(context);
    }
    void TearDown() override {
        engine::Scheduler::Reset();
        SaveContext::Install(nullptr);
        RecordKeys::Reload();
        engine::Files::SetUserDataPath({});
    }

    static RecordKeyPair Pair(std::uint8_t seed) {
        RecordKeyPair pair;
        for (std::size_t i = 0; i < pair.key.size(); ++i)
            pair.key[i] = static_cast<std::uint8_t>(seed * 31 + i);
        for (std::size_t i = 0; i < pair.iv.size(); ++i)
            pair.iv[i] = static_cast<std::uint8_t>(seed * 17 + i);
        return pair;
    }

    // A cloud store in the test folder, switched on in the fake platform.
    engine::LocalCloudKeyValueStore& UseCloud() {
        cloudStore =
            std::make_unique<engine::LocalCloudKeyValueStore>(temp / "cloud-server", temp / "cloud-local");
        context->cloud = true;
        context->store = cloudStore.get();
        return *cloudStore;
    }

    // Runs frames until the task is done; false when it never finishes.
    template <typename T>
    static bool Drive(const engine::Task<T>& task, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames && !task.IsDone(); ++i) {
            engine::Scheduler::Tick();
            std::this_thread::yield();
        }
        return task.IsDone();
    }

    bool Logged(const std::string& part) const {
        std::lock_guard<std::mutex> lock(_linesMutex);
        for (const std::string& line : _lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path File(const std::string& name) const { return temp / name; }

    TempFolder temp;
    std::shared_ptr<FakeSaveContext> context = std::make_shared<FakeSaveContext>();
    std::unique_ptr<engine::LocalCloudKeyValueStore> cloudStore;

private:
    mutable std::mutex _linesMutex;
    std::vector<std::string> _lines;
    engine::ScopedLogSink _sink{[this](const std::string& message, const std::string&, engine::LogLevel) {
        std::lock_guard<std::mutex> lock(_linesMutex);
        _lines.push_back(message);
    }};
};
