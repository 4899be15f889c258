/*
 * Checks the round trip of asking for the friends permission: the manager calls a helper on the
 * Android bridge, the helper answers by a message to a named callback object, and that object
 * raises the granted or denied result. The fixture scripts the helper and collects the results in
 * a vector. Two further tests follow the answer onwards, into the flag and event of the mobile
 * services and into the consent file of the local game services.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "mobile/FriendPermissionManager.h"
#include "mobile/MobileKits.h"
#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"

namespace {

class FriendPermissionTest : public mobile_test::MobileTest {
protected:
    void SetUp() override {
        MobileTest::SetUp();
        // Without a cloud store the services start at once and attempt no sign-in, which leaves
        // the permission answers as the only traffic to watch.
        phone.cloud->SetAvailable(false);
        _results = FriendPermissionManager::OnPermissionResult.Subscribe(
            [this](bool granted) { answers.push_back(granted); });
    }
    // The Android helper's stand-in answers with the message.
    void Helper(const std::string& message) {
        // Sends the same message twice, first to another object's name. If the manager listened to
        // messages for any object, one ask would record two answers.
        phone.android->Provide(std::string(FriendPermissionManager::PLUGIN_CLASS),
                               std::string(FriendPermissionManager::REQUEST_METHOD),
                               [message](engine::LocalAndroidBridge& bridge) {
                                   bridge.Send("Someone Else", message, "x");  // not for the callback object
                                   bridge.Send(std::string(FriendPermissionManager::CALLBACK_OBJECT), message,
                                               "x");
                               });
    }

    std::vector<bool> answers;

private:
    // Declared after the answers vector, so it is destroyed before the vector its callback writes
    // to.
    engine::Subscription _results;
};

}  // namespace

TEST_F(FriendPermissionTest, TheHelpersAnswerReachesTheCallbackObjectOnce) {
    Helper(std::string(FriendPermissionManager::GRANTED_MESSAGE));
    Start(phone);
    FriendPermissionManager::AskForFriendsPermission();
    EXPECT_TRUE(FriendPermissionManager::BridgeReady());
    EXPECT_TRUE(answers.empty());  // the Android side answers later
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("[FriendPermission] Asking for friends-permission"));

    // Swaps the helper's answer from granted to denied, so the second result can be told apart
    // from a repeat of the first.
    Helper(std::string(FriendPermissionManager::DENIED_MESSAGE));
    engine::SceneManager::LoadScene("Test");
    Frames(2);  // the callback object lives across scene loads
    FriendPermissionManager::AskForFriendsPermission();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    int objects = 0;
    engine::SceneManager::ForEachObject([&](engine::GameObject& object) {
        objects += object.Name() == FriendPermissionManager::CALLBACK_OBJECT ? 1 : 0;
        return true;
    });
    // Two asks with a scene load between them must share one callback object; a second one of the
    // same name would make the receiver ambiguous.
    EXPECT_EQ(objects, 1);
}

TEST_F(FriendPermissionTest, WithoutTheHelperTheAnswerIsNoAtOnce) {
    Start(phone);  // nothing provided for the helper class
    FriendPermissionManager::AskForFriendsPermission();
    // No frame runs between the ask and this check, so the refusal has to come on the calling
    // path.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(FriendPermissionTest, TheServicesKeepTheLastAnswerAndAnnounceIt) {
    Start(phone);
    EXPECT_TRUE(MobileServices::FriendsPermissionGranted());
    std::vector<std::string> ids;
    auto sub = MobileServices::LeaderboardLoaded.Subscribe(
        [&](const std::string& id, bool success, MobileServices::LeaderboardPage, const auto& rows) {
            EXPECT_FALSE(success);
            EXPECT_FALSE(rows.has_value());
            ids.push_back(id);
        });
    MobileServices::OnFriendPermissionResult(false);
    EXPECT_FALSE(MobileServices::FriendsPermissionGranted());
    // A refusal also reaches whoever waits for a leaderboard page, as one failed answer without
    // rows.
    EXPECT_EQ(ids, std::vector<std::string>{""});
}

TEST_F(FriendPermissionTest, TheLocalHelperRecordsTheConsentTheGameServicesCheck) {
    // The desktop kits' own stand-in: a grant is the consent friends-only pages need.
    MobileKits kits = MobileKits::Local();
    auto games = std::dynamic_pointer_cast<engine::LocalGameServices>(kits.gameServices);
    ASSERT_TRUE(games);
    // The consent starts as false, so the true read at the end can only come from the ask.
    ASSERT_TRUE(games->Files().WriteConsent({{"p-ada", false}}));
    // Shares the phone's cloud store, which SetUp has already made unavailable, so these kits
    // start without cloud as well.
    kits.cloud = phone.cloud;
    kits.settings = phone.settings;
    games->Files().SetDefaultPlayers({{"p-ada", "Ada"}});
    MobileServices::UseKits(kits);
    MobileServices::RegisterTemplate();
    engine::World::Start("Test");
    MobileServices::TryAuthenticate();
    Frames(3);
    ASSERT_TRUE(MobileServices::GameServicesAuthenticated());
    FriendPermissionManager::AskForFriendsPermission();
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(games->Files().Consent()->at("p-ada"), true);
}
