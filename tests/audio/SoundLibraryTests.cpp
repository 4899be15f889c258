/*
 * Checks how JSON text becomes sound assets, event rows and fade times, and how the audio service
 * plays from the result. The parser tests pass text straight in and compare what was kept with
 * what was logged. The service tests build a temporary content folder, point the content path at
 * it, and only then register and initialise the service, which reads the folder's sound file.
 * Sounds are requested by event, time moves on by steps, and a log recorder counts the complaints.
 */
#include <gmock/gmock.h>

#include "AudioTestSupport.h"
#include "audio/SoundLibrary.h"

namespace {

using audio_test::LogRecorder;
using Type = AudioInfo::EAudioType;
using ::testing::ElementsAre;
using ::testing::Pair;

}  // namespace

// The clip paths are plain text here: the test asks for the file lists and not for the clips, and
// the log stays empty.
TEST(SoundLibraryTest, ReadsAssetsEventRowsAndFadeTimesWithoutReadingSound) {
    LogRecorder log;
    const SoundLibrary library = SoundLibrary::Parse(R"({
        "musicFadeInTime": 1.5,
        "musicFadeOutTime": 0,
        "assets": [
            {"name": "MUSIC_Moon", "type": "Music", "volumeScale": 0.5, "isLooping": true,
             "clips": ["audio/music/a.ogg", "audio/music/b.ogg"]},
            {"name": "UI_Click", "type": "UI", "clips": ["audio/sfx/click.ogg"]}
        ],
        "events": [
            {"audioEvent": "MUSIC_Moon", "audioInfo": "MUSIC_Moon"},
            {"audioEvent": "UI_Click", "audioInfo": "UI_Click"},
            {"audioEvent": "UI_GotResource", "audioInfo": "UI_Click"}
        ]
    })");
    EXPECT_EQ(log.lines.size(), 0u);
    EXPECT_EQ(library.musicFadeInTime, 1.5f);
    // Zero is a real setting and must stay distinct from a missing one: an unset optional would
    // not compare equal to 0.
    EXPECT_EQ(library.musicFadeOutTime, 0.0f);

    const auto moon = library.Find("MUSIC_Moon");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->type, Type::Music);
    EXPECT_EQ(moon->volumeScale, 0.5f);
    EXPECT_TRUE(moon->isLooping);
    EXPECT_THAT(moon->Files(), ElementsAre("audio/music/a.ogg", "audio/music/b.ogg"));
    const auto click = library.Find("UI_Click");
    ASSERT_NE(click, nullptr);
    // The click asset gives neither volumeScale nor isLooping, so these two lines pin the
    // defaults: full volume and no loop.
    EXPECT_EQ(click->volumeScale, 1.0f);
    EXPECT_FALSE(click->isLooping);

    ASSERT_EQ(library.Events().size(), 3u);
    EXPECT_EQ(library.Events()[0].audioEvent, "MUSIC_Moon");
    // The pointers are compared, so a row must share the very asset that Find returns and not hold
    // a copy. Two events may point to one asset, as the third row does with the click.
    EXPECT_EQ(library.Events()[0].audioInfo, moon);
    EXPECT_EQ(library.Events()[2].audioInfo, click);
}

TEST(SoundLibraryTest, ProblemsAreLoggedWithTheirPlaceAndTheRestStaysUsable) {
    // One faulty input, a piece of the message it must log, and what must survive it: the asset
    // names in the library's order and the number of event rows.
    struct Case {
        const char* text;
        const char* logged;
        std::vector<std::string> assets;  // names read
        std::size_t events;
    };
    // A fault costs as little as possible. An entry without a name or with an unknown type is
    // dropped while its neighbours stay, and a repeated name adds no second asset. A volumeScale
    // of 3, a clip that is a number or a missing clip list is reported, yet the asset remains. Of
    // two event rows, the one naming the unlisted asset y goes and the other is kept, which leaves
    // one.
    const Case cases[] = {
        {"not json", "[JSON] Parse failed", {}, 0},
        {"[1, 2]", "is not a JSON object", {}, 0},
        {R"({"assets": {"name": "x"}})", "assets: must be a list", {}, 0},
        {R"({"assets": [{"type": "UI", "clips": ["a.ogg"]}, {"name": "ok", "type": "UI", "clips": ["a.ogg"]}]})",
         "assets[0].name: is missing",
         {"ok"},
         0},
        {R"({"assets": [{"name": "x", "type": "Noise", "clips": ["a.ogg"]}]})",
         "assets[0].type: the type must be",
         {},
         0},
        {R"({"assets": [{"name": "x", "type": "SFX", "clips": ["a.ogg"]}, {"name": "x", "type": "UI", "clips": []}]})",
         "assets[1].name: [x] is named twice",
         {"x"},
         0},
        {R"({"assets": [{"name": "x", "type": "SFX", "volumeScale": 3, "clips": ["a.ogg"]}]})",
         "assets[0].volumeScale: must be a number from 0 to 1",
         {"x"},
         0},
        {R"({"assets": [{"name": "x", "type": "SFX", "clips": [7, "a.ogg"]}]})",
         "assets[0].clips[0]: is not a file path",
         {"x"},
         0},
        {R"({"assets": [{"name": "x", "type": "SFX"}]})", "assets[0].clips: must be a list", {"x"}, 0},
        {R"({"assets": [{"name": "x", "type": "SFX", "clips": ["a.ogg"]}],
             "events": [{"audioEvent": "UI_Click", "audioInfo": "y"}, {"audioEvent": "UI_Click", "audioInfo": "x"}]})",
         "events[0]: needs an audioEvent and the name of a listed asset",
         {"x"},
         1},
        {R"({"musicFadeInTime": -2})", "musicFadeInTime: must be a number of seconds", {}, 0},
    };
    for (const Case& test : cases) {
        // A fresh recorder for each case keeps a message from an earlier case from satisfying a
        // later check.
        LogRecorder log;
        const SoundLibrary library = SoundLibrary::Parse(test.text, "sounds.json");
        SCOPED_TRACE(test.text);
        EXPECT_TRUE(log.Contains(test.logged));
        std::vector<std::string> names;
        for (const auto& [name, asset] : library.Assets()) names.push_back(name);
        EXPECT_EQ(names, test.assets);
        EXPECT_EQ(library.Events().size(), test.events);
        // Holds for every case, since none gives a usable time: the last one's -2 is refused and
        // leaves the value unset, neither stored nor raised to 0.
        EXPECT_FALSE(library.musicFadeInTime.has_value());
    }
}

TEST(SoundLibraryTest, AnUnknownNameIsReportedOnce) {
    const SoundLibrary library = SoundLibrary::Parse(R"({"assets": []})");
    // Created after parsing, so the counts below belong to the lookups alone.
    LogRecorder log;
    EXPECT_EQ(library.Find("MUSIC_Venus"), nullptr);
    EXPECT_EQ(library.Find("MUSIC_Venus"), nullptr);
    // An empty name means that no sound was asked for: it gives null without a log line, which is
    // why the total below stays at one after three failed lookups.
    EXPECT_EQ(library.Find(""), nullptr);
    EXPECT_EQ(log.Count("No sound asset is named [MUSIC_Venus]"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

// The service as the game makes it: the template reads the content's sound file.
class SoundLibraryServiceTest : public audio_test::AudioTest {};

// The three kinds of sound that cannot play here are an effect whose file is absent, a click whose
// file starts like a WAV but holds no audio, and music whose file is absent. All three are still
// valid assets in the sound file, so their event rows are kept and the trouble shows only on
// playing.
TEST_F(SoundLibraryServiceTest, AMissingOrDamagedSoundIsReportedOnceAndPlaysNothing) {
    TempFolder content;
    engine::Files::SetContentPath(content.Path());
    engine::Files::WriteAtomic(content.Path() / "audio/good.wav", test_sounds::Wav(1000, 1, 500));
    engine::Files::WriteAtomic(content.Path() / "audio/damaged.wav", "RIFF....WAVE and then nothing");
    engine::Files::WriteAtomic(content.Path() / SoundLibrary::CONTENT_FILE, R"({
        "musicFadeInTime": 0.5, "musicFadeOutTime": 0.25,
        "assets": [
            {"name": "good", "type": "SFX", "clips": ["audio/good.wav"]},
            {"name": "missing", "type": "SFX", "clips": ["audio/missing.ogg"]},
            {"name": "damaged", "type": "UI", "clips": ["audio/damaged.wav"]},
            {"name": "MUSIC_Moon", "type": "Music", "clips": ["audio/missing-music.ogg"]}
        ],
        "events": [
            {"audioEvent": "SFX_ConstructionBuild", "audioInfo": "good"},
            {"audioEvent": "SFX_BuildingOn", "audioInfo": "missing"},
            {"audioEvent": "UI_Click", "audioInfo": "damaged"},
            {"audioEvent": "MUSIC_Moon", "audioInfo": "MUSIC_Moon"},
            {"audioEvent": "SFX_Unheard", "audioInfo": "good"}
        ]
    })");
    LogRecorder log;
    AudioManager::RegisterTemplate();
    AudioManager::Initialize();
    AudioManager& audio = *AudioManager::Instance();
    EXPECT_EQ(audio.musicFadeInTime, 0.5f);
    EXPECT_EQ(audio.musicFadeOutTime, 0.25f);
    // Five rows are listed, but SFX_Unheard is not an event of the service, so that row is
    // reported and left out.
    EXPECT_EQ(audio.audioEventsMap.size(), 4u);
    EXPECT_TRUE(log.Contains("unknown sound event [SFX_Unheard]"));

    // Loading may already have logged errors, so only the difference from this point counts.
    const int before = log.Errors();
    // Three rounds of three sounds make nine requests, yet three error lines are expected: a
    // failed file has to be remembered across calls and steps.
    for (int round = 0; round < 3; ++round) {
        audio.Play(AudioManager::AudioEvent::SFX_BuildingOn);
        audio.Play(AudioManager::AudioEvent::UI_Click);
        audio.Play(AudioManager::AudioEvent::MUSIC_Moon);
        Step(0.1);
    }
    EXPECT_TRUE(Playing().empty());
    // Music without a playable clip must not leave a fade running with nothing to fade.
    EXPECT_FALSE(audio.IsMusicFading());
    EXPECT_EQ(log.Errors() - before, 3) << "one line for each bad file, however often it is asked for";
    EXPECT_TRUE(log.Contains("missing.ogg"));
    EXPECT_TRUE(log.Contains("damaged.wav"));
    EXPECT_TRUE(log.Contains("missing-music.ogg"));

    audio.Play(AudioManager::AudioEvent::SFX_ConstructionBuild);
    EXPECT_EQ(Playing().size(), 1u) << "the good sounds still play";
    // The good sound is the first row listed, so this also checks that rows keep the file's order
    // and that lookup by name gives the same asset object.
    EXPECT_EQ(AudioManager::Asset("good"), audio.audioEventsMap.front().audioInfo);
}

// With an empty content folder the service must still exist and accept requests, so that callers
// can play events without first asking whether sound was loaded.
TEST_F(SoundLibraryServiceTest, WithoutItsSoundFileTheServiceRunsSilently) {
    TempFolder content;
    engine::Files::SetContentPath(content.Path());
    LogRecorder log;
    AudioManager::RegisterTemplate();
    AudioManager::Initialize();
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Without its sound file the game plays no sound"));
    AudioManager::Instance()->Play(AudioManager::AudioEvent::MUSIC_Menu);
    Step(0.1);
    EXPECT_TRUE(Playing().empty());
}
