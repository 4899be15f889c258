/*
 * Runs one cloud-link offer at a time, with its whole state in a single static Offer. TryCloudSync
 * stores the actions and starts the synchronisation; success leads on to the sign-in, whose first
 * result ends the offer, while failure ends it at once. The wait for a user with an alias runs
 * beside this chain and can outlast it. Either action runs at most once, and only while the
 * owner's life token has not expired.
 */
#include "mobile/InGameCloudSyncProposition.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "mobile/MobileDialogs.h"
#include "mobile/MobileServices.h"
#include "text/LanguagesManager.h"

using engine::Log;

namespace {

struct Offer {
    std::optional<InGameCloudSyncProposition::LoadingBarData> loadingBar;
    std::function<void()> userAcquired;
    std::function<void()> userAuthorized;
    // The caller's life: its actions may touch its scene objects, so they die with it.
    std::weak_ptr<const void> owner;
    // Independent of `running`: a failed synchronisation or sign-in leaves it active, so a user
    // acquired later still triggers the action.
    engine::Subscription userChange;
    // Active only between a successful synchronisation and the first sign-in result.
    engine::Subscription authenticate;
    // Each offer's number; the answers of a replaced offer are dropped.
    std::uint64_t number = 0;
    bool running = false;
};

Offer& Current() {
    static Offer offer;
    return offer;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void InGameCloudSyncProposition::TryCloudSync(const engine::Component& owner,
                                              std::function<void()> onUserAcquired,
                                              std::function<void()> onUserAuthorized,
                                              std::optional<LoadingBarData> loadingBar) {
    // Returning here leaves an offer that is already running untouched.
    if (!MobileServices::CloudServicesAvailable()) return;
    Offer& offer = Current();
    // A replaced offer's overlay would otherwise stay over its target for good.
    if (offer.running) HideOverlay();
    // Dropped before the new offer starts, so a sign-in result meant for the old one cannot end
    // the new one.
    offer.authenticate.Reset();
    offer.userAcquired = std::move(onUserAcquired);
    offer.userAuthorized = std::move(onUserAuthorized);
    offer.owner = owner.LifeToken();
    offer.userChange = MobileServices::UserChanged.Subscribe(&OnMobileUserChange);
    offer.running = true;
    // The callback keeps its own copy of the number: when offer 1 is replaced by offer 2, the
    // answer carrying 1 no longer matches and is ignored.
    const std::uint64_t number = ++offer.number;
    // Stored only after the old overlay was hidden, because HideOverlay reads and then clears this
    // same field.
    offer.loadingBar = std::move(loadingBar);
    MobileServices::TrySynchronize([number](bool success) {
        if (number == Current().number && Current().running) OnMobileCloudSyncFinished(success);
    });
    // The answer can only come on a later frame, so the overlay is up before it can be taken down.
    if (offer.running && offer.loadingBar) {
        MobileDialogs::Current().ShowLoadingOverlay(offer.loadingBar->loadingParent,
                                                    offer.loadingBar->overlayTemplate);
    }
}

bool InGameCloudSyncProposition::IsRunning() { return Current().running; }

bool InGameCloudSyncProposition::AwaitsUser() { return Current().userChange.Active(); }

void InGameCloudSyncProposition::Reset() {
    Offer& offer = Current();
    offer.userChange.Reset();
    offer.authenticate.Reset();
    offer = Offer{};
}

void InGameCloudSyncProposition::OnMobileCloudSyncFinished(bool success) {
    Offer& offer = Current();
    if (success) {
        // Subscribed before the sign-in is requested, so its result cannot be missed. The offer
        // stays running and the overlay stays up until then.
        offer.authenticate = MobileServices::AuthenticationComplete.Subscribe(&OnMobileAuthenticate);
        MobileServices::TryAuthenticate();
        return;
    }
    Log::Info("[InGameCloudSyncProposition] OnMobileCloudSyncFinished => Not success");
    ShowConnectionError();
    HideOverlay();
    offer.running = false;
}

void InGameCloudSyncProposition::OnMobileUserChange() {
    Offer& offer = Current();
    const std::string alias = MobileServices::PlayerAlias();
    Log::Info(std::string("[InGameCloudSyncProposition] OnMobileUserChange => UserChanged to [") +
              (alias.empty() ? "<none>" : "<player>") + "]");
    // A change to no user keeps the subscription, so the action goes on waiting for one with an
    // alias.
    if (alias.empty()) return;
    // Moved out before it is called, so an action that starts a new offer can store its own
    // without replacing the function being executed.
    std::function<void()> action = std::move(offer.userAcquired);
    offer.userAcquired = nullptr;
    offer.userChange.Reset();  // one-shot: nothing is left for a later user change to run
    if (action && !offer.owner.expired()) action();
}

void InGameCloudSyncProposition::OnMobileAuthenticate(bool success) {
    Offer& offer = Current();
    Log::Info(std::string("[InGameCloudSyncProposition] OnMobileAuthenticate with result [") +
              TrueFalse(success) + "]");
    // The offer ends with its first sign-in result; a later result is none of its business.
    offer.authenticate.Reset();
    offer.running = false;
    if (success) {
        std::function<void()> action = std::move(offer.userAuthorized);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        offer.userAuthorized = nullptr;
        if (action && !offer.owner.expired()) action();
    } else {
        Log::Info("[InGameCloudSyncProposition] OnMobileAuthenticate => Not success");
        ShowConnectionError();
    }
    HideOverlay();
}

void InGameCloudSyncProposition::ShowConnectionError() {
    MobileDialogs::Current().ShowAttention(LanguagesManager::Localize("$Menu_Error_LinkConnectionError"),
                                           true);
}

void InGameCloudSyncProposition::HideOverlay() {
    Offer& offer = Current();
    if (offer.loadingBar) MobileDialogs::Current().HideLoadingOverlay(offer.loadingBar->loadingParent);
    // Forgetting the target makes a second call do nothing, just like an offer that never had an
    // overlay.
    offer.loadingBar.reset();
}
