#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

// The bridge to the Android helper that asks the platform for access to the player's friends list:
// a static call on the helper class, answered later by a message to the scene object
// "FriendPermissionCallback". Static; main thread only.
class FriendPermissionManager {
public:
    static constexpr std::string_view PLUGIN_CLASS =
        "com.dovrane.friendpermissionhelper.FriendPermissionHelper";
    static constexpr std::string_view REQUEST_METHOD = "requestFriendsPermission";
    static constexpr std::string_view CALLBACK_OBJECT = "FriendPermissionCallback";
    static constexpr std::string_view GRANTED_MESSAGE = "OnFriendsPermissionGranted";
    static constexpr std::string_view DENIED_MESSAGE = "OnFriendsPermissionDenied";

    // The component on the callback object that the Android side's messages reach.
    class CallbackBehaviour : public engine::Component {
    public:
        void OnFriendsPermissionGranted(const std::string& message);
        void OnFriendsPermissionDenied(const std::string& message);

    protected:
        void OnEnable() override;
        void OnDisable() override;

    private:
        engine::Subscription _messages;
    };

    // true = granted.
    static engine::Event<bool> OnPermissionResult;

    static void AskForFriendsPermission();
    // The callback object exists (made by the first request, kept across scene loads).
    static bool BridgeReady();

    // Tests: forgets the callback object and the handlers.
    static void Reset();

private:
    static void EnsureBridge();
};
