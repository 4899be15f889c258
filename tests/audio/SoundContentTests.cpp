// The shipped sounds: every event has an asset, every asset's files are there and decode, every file
// is used, and the catalogue's music names are assets.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "AudioTestSupport.h"
#include "audio/SoundLibrary.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;
using Event = AudioManager::AudioEvent;
using Type = AudioInfo::EAudioType;

const fs::path kContent = COLONY_CONTENT_DIR;

// A file that cannot be opened gives an empty string, not an error, so a missing catalogue is
// noticed at the caller's check of the parse result.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SoundContentTest : public ::testing::Test {
protected:
    // The content path is shared by the whole process and must be set before the library loads
    // from it. The recorder is created first so that it catches what loading logs, and it ends
    // with this method, so each test that needs one makes its own.
    void SetUp() override {
        engine::Files::SetContentPath(kContent);
        audio_test::LogRecorder log;
        library = SoundLibrary::FromContent();
        EXPECT_EQ(log.lines.size(), 0u) << "the sound file reads cleanly";
    }
    void TearDown() override { engine::Files::SetContentPath({}); }

    // The asset of the event's first row, as the service finds it.
    std::shared_ptr<const AudioInfo> AssetOf(Event event) const {
        // Rows are compared by name in list order, so an earlier row hides a later one for the
        // same event. Null means that no row matched or that the matching row holds no asset.
        for (const auto& row : library.Events()) {
            if (row.audioEvent == AudioManager::EventName(event)) return row.audioInfo;
        }
        return nullptr;
    }

    SoundLibrary library;
};

}  // namespace

TEST_F(SoundContentTest, EverySoundEventHasAnAssetOfItsKindWhoseFilesAreThere) {
    for (int i = 0; i < AudioManager::AUDIO_EVENT_COUNT; ++i) {
        // The cast relies on the events being numbered from 0 up to the count without gaps.
        const auto event = static_cast<Event>(i);
        const std::string name(AudioManager::EventName(event));
        SCOPED_TRACE(name);
        const auto asset = AssetOf(event);
        ASSERT_NE(asset, nullptr) << "no row in " << SoundLibrary::CONTENT_FILE;
        // The name's prefix sets every expectation below: a MUSIC_ event needs a stereo Music
        // asset of 30 to 120 seconds, any other event a mono SFX or UI asset of 0.05 to 3 seconds.
        const bool music = name.starts_with("MUSIC_");
        EXPECT_EQ(asset->type == Type::Music, music);
        if (!music) {
            EXPECT_TRUE(asset->type == Type::SFX || asset->type == Type::UI);
        }
        ASSERT_FALSE(asset->Files().empty());
        audio_test::LogRecorder log;
        // Equal sizes show that no listed file was lost on the way to a clip. The recorder starts
        // just before, so a failure prints the reasons logged here.
        ASSERT_EQ(asset->Clips().size(), asset->Files().size()) << testing::PrintToString(log.lines);
        for (const auto& clip : asset->Clips()) {
            EXPECT_EQ(clip->GetFormat(), engine::AudioClip::Format::OggVorbis) << clip->Name();
            EXPECT_EQ(clip->SampleRate(), 44100) << clip->Name();
            EXPECT_EQ(clip->Channels(), music ? 2 : 1) << clip->Name();
            EXPECT_GT(clip->LengthSeconds(), music ? 30.0 : 0.05) << clip->Name();
            EXPECT_LT(clip->LengthSeconds(), music ? 120.0 : 3.0) << clip->Name();
        }
    }
}

TEST_F(SoundContentTest, EveryShippedSoundFileIsUsedAndDecodes) {
    std::set<std::string> used;
    for (const auto& [name, asset] : library.Assets()) {
        for (const std::string& file : asset->Files()) used.insert(file);
    }
    std::set<std::string> shipped;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "audio")) {
        const fs::path extension = entry.path().extension();
        if (extension == ".ogg" || extension == ".wav") {
            // The path is made relative to the content folder and written with forward slashes,
            // the form in which assets list their files, such as audio/sfx/click.ogg.
            shipped.insert(fs::relative(entry.path(), kContent).generic_string());
        }
    }
    // Comparing whole sets catches both mistakes: a shipped file that no asset lists, and a listed
    // file that is not shipped. A file shared by two assets counts once.
    EXPECT_EQ(shipped, used);

    // Decoding is what a damaged file fails at on a device: the mixer decodes each clip when it first plays.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlMixerBackend mixer;
    // The comparison above needs no sound device, so it has already run when the decoding half is
    // skipped.
    if (!mixer.Open()) GTEST_SKIP() << "no SDL audio on this machine";
    audio_test::LogRecorder log;
    for (const auto& [name, asset] : library.Assets()) {
        for (const auto& clip : asset->Clips()) {
            const engine::VoiceId voice = mixer.Play(clip, 0.0f, false);
            EXPECT_NE(voice, 0u) << clip->Name();
            mixer.Stop(voice);
        }
    }
    EXPECT_EQ(log.Errors(), 0) << testing::PrintToString(log.lines);
    mixer.Close();
}

TEST_F(SoundContentTest, TheCataloguesMusicNamesAreMusicAssets) {
    const auto catalogue = engine::Json::Parse(ReadText(kContent / "catalogue.json"), "catalogue.json");
    ASSERT_TRUE(catalogue.has_value());
    int named = 0;
    for (const auto& mission : catalogue->value("missions", engine::Json::Value::array())) {
        const std::string music = engine::Json::Get<std::string>(mission, "music", "");
        // A mission may go without music; only a name that is given has to lead to an asset.
        if (music.empty()) continue;
        ++named;
        const auto asset = library.Find(music);
        ASSERT_NE(asset, nullptr) << engine::Json::Get<std::string>(mission, "uid", "") << ": " << music;
        EXPECT_EQ(asset->type, Type::Music) << music;
    }
    // Guards against an empty pass: a missing missions list falls back to an empty array, and the
    // loop would then check nothing.
    EXPECT_GT(named, 0);
}
