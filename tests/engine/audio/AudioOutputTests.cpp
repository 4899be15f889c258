/*
 * Exercises the shared choice of sound backend: which one gets opened and logged, what replaces a
 * device that refuses to open, and where a source built without a backend plays. The output is
 * static state, so the fixture shuts it down after each test to keep a backend installed by one
 * test from reaching the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/TestSounds.h"
#include "engine/core/Log.h"

using engine::AudioOutput;

namespace {

// A device that never opens, as on a machine without sound.
class DeadBackend final : public engine::IAudioBackend {
public:
    bool Open() override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    std::string Name() const override { return "dead"; }
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>&, float, bool) override { return 0; }
    void Stop(engine::VoiceId) override {}
    bool IsPlaying(engine::VoiceId) override { return false; }
    void SetVolume(engine::VoiceId, float) override {}
};

class AudioOutputTest : public ::testing::Test {
protected:
    void TearDown() override { AudioOutput::Shutdown(); }
};

}  // namespace

TEST_F(AudioOutputTest, StartOpensAnOutputAndSaysWhichOne) {
    std::vector<std::string> lines;
    // The sink has to exist before Start, because the line checked below is logged during that
    // call.
    engine::ScopedLogSink sink(
        [&](const std::string& message, const std::string&, engine::LogLevel) { lines.push_back(message); });
    const auto backend = AudioOutput::Start();
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->IsOpen());
    EXPECT_EQ(AudioOutput::Backend(), backend);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Audio] Sound output: " + backend->Name());
}

TEST_F(AudioOutputTest, ADeviceThatWillNotOpenIsReplacedBySilence) {
    AudioOutput::Use(std::make_shared<DeadBackend>());
    EXPECT_EQ(AudioOutput::Backend()->Name(), "silent");
    EXPECT_TRUE(AudioOutput::Backend()->IsOpen());
}

TEST_F(AudioOutputTest, SourcesPlayThroughTheOutputByDefault) {
    auto silent = std::make_shared<engine::SilentBackend>();
    AudioOutput::Use(silent);
    // No backend is passed, so a voice can show up in silent only if the source falls back on the
    // shared output. The test never opens silent itself, and a closed backend starts no voice, so
    // this also relies on Use opening it.
    engine::AudioSource source;
    source.PlayOneShot(engine::AudioClip::FromBytes("click", test_sounds::Wav(1000, 1, 100)));
    EXPECT_EQ(silent->Voices().size(), 1u);
}
