#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Component;
namespace ui {
class RectTransform;
}
}  // namespace engine

// The offer to link the game to the cloud, from the menu or a result panel, for a player who is not
// signed in: synchronises the cloud store, then signs the player in, under a loading overlay, and
// tells the caller once when a user was acquired and once when the sign-in succeeded. A failure (or
// an answer that never comes, see MobileServices::ANSWER_TIMEOUT_SECONDS) shows the connection error
// and removes the overlay. Static; main thread only.
class InGameCloudSyncProposition {
public:
    // The overlay of a running offer: the rectangle it covers and the object template it is made from.
    struct LoadingBarData {
        engine::Ref<engine::ui::RectTransform> loadingParent;
        std::string overlayTemplate;
    };

    // Does nothing when the cloud store is unavailable. The actions belong to `owner` (the menu, the
    // game scene's controller): once it is destroyed they never run. A new offer replaces a running
    // one, its actions and its overlay.
    static void TryCloudSync(const engine::Component& owner, std::function<void()> onUserAcquired,
                             std::function<void()> onUserAuthorized,
                             std::optional<LoadingBarData> loadingBar);

    // From TryCloudSync to a failed synchronisation or a sign-in result.
    static bool IsRunning();
    // A user-acquired action is still waiting for a user with an alias.
    static bool AwaitsUser();

    // Tests: forgets every offer and handler.
    static void Reset();

private:
    static void OnMobileCloudSyncFinished(bool success);
    static void OnMobileUserChange();
    static void OnMobileAuthenticate(bool success);
    static void ShowConnectionError();
    static void HideOverlay();
};
