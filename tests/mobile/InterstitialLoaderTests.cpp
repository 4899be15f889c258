/*
 * Checks when the interstitial ad is loaded, how often a failed load is tried again and which
 * settings keep the ads off. The local ad kit is told how to answer and counts the loads asked of
 * it, so the tests compare that count with the status the services report. Reloads wait on game
 * time, which the fixture moves forward in large frames.
 */
#include <string>

#include "engine/kits/LocalAdMediation.h"
#include "mobile/InterstitialLoader.h"
#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"

using Answer = engine::LocalAdMediation::Answer;
using Status = MobileServices::AdStatus;

namespace {

class AdsTest : public mobile_test::MobileTest {
protected:
    void StartAds() {
        phone.cloud->SetAvailable(false);  // the ads start at once, as the last start-up step
        Start(phone);
        Frames(3);
    }
    // Lets every pending reload wait run out.
    void PassReloadWaits() {
        // Each round passes more than four times the first reload delay in one frame, then gives
        // the reload two frames to be asked and answered. Four rounds are one more than the three
        // reloads allowed.
        for (int i = 0; i < 4; ++i) {
            Frame(InterstitialLoader::FIRST_RELOAD_DELAY_SECONDS * 4 + 1);
            Frames(2);
        }
    }
};

}  // namespace

TEST_F(AdsTest, TheKitStartsAndThePlaceholderInterstitialLoads) {
    StartAds();
    EXPECT_TRUE(MobileServices::AdsAvailable());
    EXPECT_EQ(MobileServices::AdsStatus(), Status::Loaded);
    EXPECT_EQ(phone.ads->LoadCount(), 1);
    EXPECT_TRUE(log.Contains("network=Placeholder"));
    EXPECT_EQ(MobileServices::AdsAppKey(), "0a1b2c3d4");
}

TEST_F(AdsTest, FourFailuresInARowGiveThreeReloadsThenNoMore) {
    phone.ads->SetLoadAnswer(Answer::Fail);
    StartAds();
    EXPECT_EQ(MobileServices::AdsStatus(), Status::Loading);  // the first reload waits
    EXPECT_EQ(phone.ads->LoadCount(), 1);
    PassReloadWaits();
    // One load at start plus three reloads makes 4; the fourth failure turns the status from
    // Loading to FailedToLoad.
    EXPECT_EQ(phone.ads->LoadCount(), 4);
    EXPECT_EQ(MobileServices::AdsStatus(), Status::FailedToLoad);
    EXPECT_EQ(log.Count("[MobileServices] Interstitial failed to load: "), 4);
    PassReloadWaits();
    // Four more rounds add nothing, so the loader has given up rather than being in a longer wait.
    EXPECT_EQ(phone.ads->LoadCount(), 4);
}

TEST_F(AdsTest, ASuccessfulLoadStartsTheRetryCountAfresh) {
    phone.ads->SetLoadAnswer(Answer::Fail);
    StartAds();
    Frame(InterstitialLoader::FIRST_RELOAD_DELAY_SECONDS + 0.5);
    Frames(2);  // the second load failed too
    EXPECT_EQ(phone.ads->LoadCount(), 2);
    phone.ads->SetLoadAnswer(Answer::Ok);
    PassReloadWaits();
    // Two failures and one success make 3. The remaining rounds add no load, because a loaded ad
    // has no reload pending.
    EXPECT_EQ(phone.ads->LoadCount(), 3);
    EXPECT_EQ(MobileServices::AdsStatus(), Status::Loaded);
}

TEST_F(AdsTest, AReloadNeverRunsInsideTheFailureThatCausedIt) {
    phone.ads->SetLoadAnswer(Answer::Fail);
    StartAds();
    Frames(10);  // well under the first wait
    EXPECT_EQ(phone.ads->LoadCount(), 1);
}

TEST_F(AdsTest, AFailedKitStartIsLoggedAndMakesNoInterstitial) {
    phone.ads->SetStartAnswer(Answer::Fail);
    StartAds();
    EXPECT_FALSE(MobileServices::AdsAvailable());
    EXPECT_EQ(MobileServices::AdsStatus(), Status::NotLoaded);
    EXPECT_EQ(phone.ads->LoadCount(), 0);
    EXPECT_TRUE(log.Contains("[MobileServices] The ad kit failed to start: "));
}

TEST_F(AdsTest, MissingOrMalformedSettingsKeepAdsOffWithoutShowingThem) {
    // Compare with the accepted 0a1b2c3d4: the others have capital letters, one character too few,
    // or an x in the last place.
    for (const char* key : {"", "0A1B2C3D4", "0a1b2c3d", "0a1b2c3dx"}) {
        phone.settings.adsAppKey = key;
        StartAds();
        EXPECT_FALSE(MobileServices::AdsAvailable()) << key;
        EXPECT_TRUE(log.Contains("application key is missing or malformed"));
        // Ends this round's services so that the next key is read by a fresh start.
        Stop();
    }
    phone.settings.adsAppKey = "0a1b2c3d4";
    // The application key is good now, so the kit does start; a bad ad-unit id stops only the
    // interstitial, hence zero loads.
    phone.settings.interstitialAdUnitId = "ABCDEFGH12345678";
    StartAds();
    EXPECT_TRUE(MobileServices::AdsAvailable());
    EXPECT_EQ(phone.ads->LoadCount(), 0);
    EXPECT_TRUE(log.Contains("interstitial ad-unit id is missing or malformed"));
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("ABCDEFGH"), std::string::npos) << line;
}

TEST_F(AdsTest, ClosingTheServicesDestroysTheInterstitial) {
    phone.ads->SetLoadAnswer(Answer::Fail);
    StartAds();
    // The failed first load has left a reload waiting. If it outlived the services, the count
    // below would rise to 2.
    engine::World::Shutdown();  // the services are disabled as the app ends
    PassReloadWaits();
    EXPECT_EQ(phone.ads->LoadCount(), 1);
}
