/*
 * Builds the set of local kits and lets one script decide how they answer. The script is read once
 * and applied to the game services, cloud and ads, while the friends-permission answer is wired by
 * hand through the Android bridge. The finished kits are then moved into the result together with
 * the mobile settings.
 */
#include "mobile/MobileKits.h"

#include <string>

#include "engine/kits/KitScript.h"
#include "engine/kits/LocalAdMediation.h"
#include "engine/kits/LocalAndroidBridge.h"
#include "engine/kits/LocalCloudKeyValueStore.h"
#include "engine/kits/LocalGameServices.h"
#include "engine/kits/LocalHaptics.h"
#include "mobile/FriendPermissionManager.h"
#include "mobile/MobileServices.h"

MobileKits MobileKits::Local() {
    const engine::KitScript script = engine::KitScript::FromSettings();
    script.WarnAboutUnknownNames({"cloud", "cloudUser", "gameServices", "signIn", "player", "leaderboards",
                                  "scores", "report", "ads", "adLoad", "friends"});
    MobileKits kits;

    auto games = std::make_shared<engine::LocalGameServices>();
    games->Files().SetDefaultLeaderboards({
        {std::string(MobileServices::L_SANDBOX_SMALL_PRESET), "Sandbox: small map"},
        {std::string(MobileServices::L_SANDBOX_MEDIUM_PRESET), "Sandbox: medium map"},
        {std::string(MobileServices::L_SANDBOX_BIG_PRESET), "Sandbox: big map"},
        {std::string(MobileServices::L_SURVIVOR_DEFAULT_PRESET), "Survivor"},
    });
    games->ApplyScript(script);

    auto cloud = std::make_shared<engine::LocalCloudKeyValueStore>();
    cloud->ApplyScript(script);

    auto ads = std::make_shared<engine::LocalAdMediation>();
    ads->ApplyScript(script);

    // The friends-permission helper's stand-in: the answer the script asks for, and on a grant the
    // consent the platform would record.
    auto android = std::make_shared<engine::LocalAndroidBridge>();
    const std::string friends = script.Choose("friends", {"granted", "denied", "hang"}, "granted");
    // The bridge keeps the handler below, so a weak pointer stops that handler from holding the
    // game services alive. Once they are gone the consent step is skipped, but the answer is still
    // sent.
    std::weak_ptr<engine::LocalGameServices> weakGames = games;
    android->Provide(std::string(FriendPermissionManager::PLUGIN_CLASS),
                     std::string(FriendPermissionManager::REQUEST_METHOD),
                     [friends, weakGames](engine::LocalAndroidBridge& bridge) {
                         // With "hang" nothing is sent and the consent stays as it was, so the
                         // requester sees a request that is never answered.
                         if (friends == "hang") return;
                         const bool granted = friends == "granted";
                         // The consent is set before the message goes out, so whoever handles the
                         // answer already finds the new consent.
                         if (auto games = weakGames.lock()) games->SetFriendsConsent(granted);
                         bridge.Send(std::string(FriendPermissionManager::CALLBACK_OBJECT),
                                     std::string(granted ? FriendPermissionManager::GRANTED_MESSAGE
                                                         : FriendPermissionManager::DENIED_MESSAGE),
                                     granted ? "granted" : "denied");
                     });

    kits.gameServices = std::move(games);
    kits.cloud = std::move(cloud);
    kits.ads = std::move(ads);
    kits.haptics = std::make_shared<engine::LocalHaptics>();
    kits.android = std::move(android);
    kits.settings = MobileKitSettings::FromSettings();
    return kits;
}
