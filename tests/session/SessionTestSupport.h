#pragma once

#include <gtest/gtest.h>

#include <chrono>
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
#include "engine/kits/LocalCloudKeyValueStore.h"
#include "session/RecordKeys.h"
#include "session/SaveContext.h"
#include "support/TempFolder.h"

// The approved JSON of a record, from tests/fixtures/records; empty when the file is missing.
inline std::string GoldenRecord(const std::string& fileName) {
    return engine::Files::ReadFile(std::filesystem::path(COLONY_FIXTURES_DIR) / "records" / fileName)
        .value_or("");
}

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
        installedContext = SaveContext::Install(context);
    }
    void TearDown() override {
        engine::Scheduler::Reset();
        installedContext.Reset();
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

    // Runs frames until the task is done; false when it never finishes. Saves finish on a worker that
    // fsyncs, which a loaded machine can hold up for a long while: the cap is generous wall time, not a
    // frame count, so a busy CI machine does not fail a correct save.
    template <typename T>
    static bool Drive(const engine::Task<T>& task, std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            engine::Scheduler::Tick();
            if (!task.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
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

    std::vector<std::string> LoggedLines() const {
        std::lock_guard<std::mutex> lock(_linesMutex);
        return _lines;
    }

    std::filesystem::path File(const std::string& name) const { return temp / name; }

    TempFolder temp;
    std::shared_ptr<FakeSaveContext> context = std::make_shared<FakeSaveContext>();
    engine::Subscription installedContext;
    std::unique_ptr<engine::LocalCloudKeyValueStore> cloudStore;

private:
    mutable std::mutex _linesMutex;
    std::vector<std::string> _lines;
    engine::ScopedLogSink _sink{[this](const std::string& message, const std::string&, engine::LogLevel) {
        std::lock_guard<std::mutex> lock(_linesMutex);
        _lines.push_back(message);
    }};
};
