/*
 * Gives the scene tests a fixture that clears the engine's global state before and after each
 * test, and a component that logs its lifecycle calls as text. Recorders given the fixture's
 * journal all write to the same list, so the order of hooks across several objects can be compared
 * as one sequence of strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"

namespace scene_test {

// Writes "label:Hook" into a shared journal for every lifecycle call it receives.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal.push_back(_label + ":" + hook); }
    // A reference, not a copy, so the journal must outlive the recorder.
    std::vector<std::string>& _journal;
    std::string _label;
};

// Every scene test starts and ends with nothing loaded and nothing registered.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    // Runs while the journal member still exists, so a hook fired by the shutdown can still write
    // to it.
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::ObjectTemplates::Clear();
        engine::StartupHooks::Clear();
        engine::Scheduler::Reset();
        engine::Time::Reset();
    }

    std::vector<std::string> journal;
};

}  // namespace scene_test
