#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioInfo.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/TestSounds.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

namespace audio_test {

using test_support::LogRecorder;

// A clip of this many seconds (1 kHz mono WAV, so lengths are exact to the millisecond).
inline AudioInfo::Clip Clip(const std::string& name, double seconds) {
    return engine::AudioClip::FromBytes(
        name, test_sounds::Wav(1000, 1, static_cast<std::uint32_t>(seconds * 1000)));
}

inline std::shared_ptr<const AudioInfo> Asset(const std::string& name, AudioInfo::EAudioType type,
                                              std::vector<AudioInfo::Clip> clips, float volumeScale = 1.0f,
                                              bool isLooping = false) {
    return std::make_shared<AudioInfo>(name, type, std::move(clips), volumeScale, isLooping);
}

// Every test runs on a manual clock shared by the frame time and a silent output, so fades and track
// ends move only when the test moves time; preferences live in a fresh folder.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        engine::Preferences::SetFolder(_prefs.Path());
        engine::Preferences::DeleteAll();
        engine::Time::SetClock(clock);
        engine::AudioOutput::Use(output);
    }
    void TearDown() override {
        ResetWorld();
        engine::AudioOutput::Shutdown();
        engine::Time::Reset();
        engine::Preferences::SetFolder({});
        engine::Files::SetContentPath({});
    }

    static void ResetWorld() {
        engine::World::Shutdown();
        engine::Scheduler::Reset();
        engine::ObjectTemplates::Clear();
        engine::StartupHooks::Clear();
        engine::SceneManager::ClearRegistry();
    }

    // The service as its start-up hook makes it, from a template holding these assets and event rows.
    AudioManager& Create(std::vector<AudioManager::EventToAudio> events = {}, float fadeIn = 2.0f,
                         float fadeOut = 3.0f) {
        engine::ObjectTemplates::Register(std::string(AudioManager::TEMPLATE_NAME),
                                          [events, fadeIn, fadeOut](engine::GameObject& object) {
                                              AudioManager& service = object.AddComponent<AudioManager>();
                                              service.audioEventsMap = events;
                                              service.musicFadeInTime = fadeIn;
                                              service.musicFadeOutTime = fadeOut;
                                          });
        AudioManager::Initialize();
        AudioManager* service = AudioManager::Instance();
        EXPECT_NE(service, nullptr);
        return *service;
    }

    // Moves the clock and runs one frame.
    void Step(double seconds) {
        clock->Advance(seconds);
        engine::World::Frame();
    }
    // Runs frames of 1/30 s for about this long.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 30.0 + 0.5);
        for (int i = 0; i < frames; ++i) Step(1.0 / 30.0);
    }

    // The clips the output plays now, oldest voice first.
    std::vector<AudioInfo::Clip> Playing() {
        std::vector<AudioInfo::Clip> clips;
        for (const auto& [id, voice] : output->Voices()) clips.push_back(voice.clip);
        return clips;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::shared_ptr<engine::SilentBackend> output = std::make_shared<engine::SilentBackend>(clock);

private:
    TempFolder _prefs;
};

}  // namespace audio_test
