#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Awaitables.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"
#include "model/Localizer.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"
#include "text/HyphenationHook.h"
#include "text/LanguagesManager.h"

namespace text_test {

using test_support::LogRecorder;

// Language tables served from memory. Each read answers one frame later, so a switch is seen running;
// a path that is not listed fails.
class FakeTables {
public:
    void Install() {
        LanguagesManager::SetTableReader([this](std::string path) { return Serve(this, std::move(path)); });
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;

private:
    static engine::Task<std::optional<std::string>> Serve(FakeTables* self, std::string path) {
        self->reads.push_back(path);
        co_await engine::NextFrame();
        const auto found = self->files.find(path);
        if (found == self->files.end()) co_return std::nullopt;
        co_return found->second;
    }
};

// A table text with one row per (key, value).
inline std::string Table(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text = "key,additional information,value\n";
    for (const auto& [key, value] : rows) text += key + ",,\"" + value + "\"\n";
    return text;
}

// Each test starts with no service, no stored preferences and an English device.
class LanguagesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        engine::Preferences::SetFolder({});
        engine::Files::SetContentPath({});
    }

    void ResetAll() {
        // First: a test's applier may hold its locals, and the shutdown below drains the announcements of
        // patterns that loaded meanwhile.
        HyphenationHook::Reset();
        engine::World::Shutdown();
        engine::Scheduler::Reset();
        engine::ObjectTemplates::Clear();
        engine::StartupHooks::Clear();
        engine::SceneManager::ClearRegistry();
        LanguagesManager::Reset();
        Localizer::LanguageChanged().Clear();
        engine::Preferences::SetFolder(_prefs.Path());
        engine::Preferences::DeleteAll();
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }

    // The service made from its template, as the start-up hook makes it.
    LanguagesManager& Create() {
        LanguagesManager::RegisterTemplate();
        engine::GameObject& object = engine::Instantiate(std::string(LanguagesManager::TEMPLATE_NAME));
        return *object.GetComponent<LanguagesManager>();
    }

    // Frames until the condition holds; real file reads finish on a worker, which a loaded machine can
    // hold up, so the cap is generous wall time rather than a frame count.
    static bool RunUntil(const std::function<bool()>& condition,
                         std::chrono::seconds cap = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            engine::World::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    static bool Settle(const LanguagesManager& manager) {
        return RunUntil([&] { return !manager.IsSwitching(); });
    }

private:
    TempFolder _prefs;
    // The device locale of the machine comes back after the test.
    test_support::ScopedVariable _locale{"LC_ALL", std::string("en_US.UTF-8")};
};

}  // namespace text_test
