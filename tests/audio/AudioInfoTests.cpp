/*
 * Checks how an audio asset classifies itself, steps through its clips and loads them from files.
 * Most tests build the asset straight from in-memory clips and compare clips by identity, so the
 * four shared ones below only need to be distinct objects. The last test goes through real files
 * instead and depends on the content path, which is global and has to be set before the asset is
 * first used.
 */
#include <gmock/gmock.h>

#include <set>

#include "AudioTestSupport.h"

namespace {

using audio_test::Clip;
using Type = AudioInfo::EAudioType;

const AudioInfo::Clip a = Clip("a", 1.0);
const AudioInfo::Clip b = Clip("b", 1.0);
const AudioInfo::Clip c = Clip("c", 1.0);
const AudioInfo::Clip stranger = Clip("stranger", 1.0);

}  // namespace

TEST(AudioInfoTest, APlaylistIsMusicOfTwoClipsOrMoreThatLoops) {
    struct Case {
        Type type;
        std::vector<AudioInfo::Clip> clips;
        bool isLooping;
        bool expected;
    };
    // The first two rows meet all three conditions; the others break one or more, so a dropped
    // condition turns a row red. The empty list must also be answered without touching a clip.
    const Case cases[] = {
        {Type::Music, {a, b}, true, true},    {Type::Music, {a, b, c}, true, true},
        {Type::Music, {a}, true, false},      {Type::Music, {a, b}, false, false},
        {Type::Ambient, {a, b}, true, false}, {Type::SFX, {a, b}, true, false},
        {Type::Music, {}, true, false},
    };
    for (const Case& test : cases) {
        const AudioInfo asset("x", test.type, test.clips, 1.0f, test.isLooping);
        EXPECT_EQ(asset.IsPlaylist(), test.expected)
            << static_cast<int>(test.type) << " / " << test.clips.size() << " / " << test.isLooping;
    }
}

TEST(AudioInfoTest, NextWrapsAndTakesAStrangerForTheFirstClip) {
    const AudioInfo three("x", Type::Music, {a, b, c});
    struct Case {
        AudioInfo::Clip given;
        AudioInfo::Clip expected;
    };
    // No clip at all leads to the first, while an unknown clip counts as standing at the first and
    // so leads to the second, b. After c the order wraps to a.
    for (const Case& test : {Case{nullptr, a}, Case{a, b}, Case{b, c}, Case{c, a}, Case{stranger, b}}) {
        EXPECT_EQ(three.Next(test.given), test.expected) << (test.given ? test.given->Name() : "none");
    }
    const AudioInfo one("x", Type::Music, {a});
    EXPECT_EQ(one.Next(a), a);
    EXPECT_EQ(one.Next(stranger), a);
    const AudioInfo none("x", Type::Music, {});
    EXPECT_EQ(none.Next(a), nullptr);
    EXPECT_EQ(none.FirstClip(), nullptr);
    EXPECT_EQ(none.RandomClip(), nullptr);
    EXPECT_FALSE(none.Contains(a));
    EXPECT_TRUE(three.Contains(c));
    EXPECT_FALSE(three.Contains(stranger));
    EXPECT_EQ(three.FirstClip(), a);
}

TEST(AudioInfoTest, RandomClipDrawsEveryClip) {
    const AudioInfo three("x", Type::SFX, {a, b, c});
    std::set<AudioInfo::Clip> drawn;
    // With an even draw among three clips, the chance of one staying unseen in 300 draws is
    // (2/3)^300, far below one in 10^50.
    for (int i = 0; i < 300; ++i) drawn.insert(three.RandomClip());
    EXPECT_EQ(drawn, (std::set<AudioInfo::Clip>{a, b, c}));
}

TEST(AudioInfoTest, FilesAreReadOnceOnFirstUseAndBadOnesLeftOut) {
    TempFolder content;
    engine::Files::SetContentPath(content.Path());
    std::filesystem::create_directories(content.Path() / "audio");
    engine::Files::WriteAtomic(content.Path() / "audio/good.wav", test_sounds::Wav(1000, 1, 500));
    engine::Files::WriteAtomic(content.Path() / "audio/damaged.ogg", "OggS but nothing after it");

    const auto asset = AudioInfo::FromFiles(
        "fx", Type::SFX, {"audio/missing.ogg", "audio/damaged.ogg", "audio/good.wav"}, 1.0f, false);
    // The recorder starts after the asset is made, so the two errors counted below show that the
    // files were read by the first call to Clips() and not at construction.
    audio_test::LogRecorder log;
    ASSERT_EQ(asset->Clips().size(), 1u);
    EXPECT_EQ(asset->Clips().front()->Name(), "audio/good.wav");
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Contains("missing.ogg"));
    EXPECT_TRUE(log.Contains("damaged.ogg"));
    asset->RandomClip();
    asset->IsPlaylist();
    EXPECT_EQ(log.Errors(), 2) << "each bad file is reported once";
    // The path is shared by the whole process and the folder goes away with this test, so later
    // tests must not inherit it.
    engine::Files::SetContentPath({});
}
