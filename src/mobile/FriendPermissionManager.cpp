/*
 * Sends the friends-list request to the Android helper and turns its two possible replies into one
 * boolean event. A callback component on a scene object that survives scene loads is created
 * before the first request. While enabled, it listens to the bridge's messages and raises
 * OnPermissionResult for those addressed to its object. When the request cannot be sent, the same
 * event goes out at once with false.
 */
#include "mobile/FriendPermissionManager.h"

#include "engine/core/Log.h"
#include "engine/kits/AndroidBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "mobile/MobileServices.h"

using engine::Log;

engine::Event<bool> FriendPermissionManager::OnPermissionResult;

namespace {

engine::Ref<FriendPermissionManager::CallbackBehaviour>& Callback() {
    static engine::Ref<FriendPermissionManager::CallbackBehaviour> callback;
    return callback;
}

}  // namespace

void FriendPermissionManager::CallbackBehaviour::OnEnable() {
    // The bridge is looked up only here, so without one at this moment the component stays
    // unsubscribed until it is next enabled.
    engine::AndroidBridge* bridge = MobileServices::Kits().android.get();
    if (!bridge) return;
    _messages = bridge->MessageSent.Subscribe(
        [this](const std::string& object, const std::string& message, const std::string& argument) {
            if (object != gameObject().Name()) return;
            if (message == GRANTED_MESSAGE) {
                OnFriendsPermissionGranted(argument);
            } else if (message == DENIED_MESSAGE) {
                OnFriendsPermissionDenied(argument);
            }
        });
}

void FriendPermissionManager::CallbackBehaviour::OnDisable() { _messages.Reset(); }

void FriendPermissionManager::CallbackBehaviour::OnFriendsPermissionGranted(const std::string&) {
    OnPermissionResult.Raise(true);
}

void FriendPermissionManager::CallbackBehaviour::OnFriendsPermissionDenied(const std::string&) {
    OnPermissionResult.Raise(false);
}

void FriendPermissionManager::EnsureBridge() {
    if (Callback()) return;
    engine::GameObject& object = engine::SceneManager::Active().CreateObject(std::string(CALLBACK_OBJECT));
    engine::SceneManager::DontDestroyOnLoad(object);
    Callback() = &object.AddComponent<CallbackBehaviour>();
}

void FriendPermissionManager::AskForFriendsPermission() {
    // The callback object has to exist before the call goes out, or a reply would have no
    // receiver.
    EnsureBridge();
    Log::Info("[FriendPermission] Asking for friends-permission\xE2\x80\xA6");
    engine::AndroidBridge* bridge = MobileServices::Kits().android.get();
    if (!bridge || !bridge->CallStatic(PLUGIN_CLASS, REQUEST_METHOD)) {
        // Nothing will ever answer: say no now rather than leave a listener waiting.
        Log::Warning("[FriendPermission] The friends-permission helper is not there; counted as denied");
        // Raised before this method returns, so a handler must be subscribed before asking.
        OnPermissionResult.Raise(false);
    }
}

bool FriendPermissionManager::BridgeReady() { return static_cast<bool>(Callback()); }

void FriendPermissionManager::Reset() {
    Callback().Reset();
    OnPermissionResult.Clear();
}
