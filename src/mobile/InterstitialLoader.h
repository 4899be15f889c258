#pragma once

#include <memory>
#include <string>

#include "engine/core/RoutineOwner.h"
#include "engine/core/Subscription.h"
#include "mobile/MobileServices.h"

namespace engine {
class AdMediation;
class InterstitialAd;
}  // namespace engine

// The mobile services' ads: starts the ad kit with the application key, then creates and loads the
// one interstitial, reloading after failures at most MAX_RELOADS times in a row. Main thread only.
class InterstitialLoader {
public:
    static constexpr int MAX_RELOADS = 3;
    // Reloads wait 2, 4, then 8 seconds: a failing network is not asked again at once.
    static constexpr float FIRST_RELOAD_DELAY_SECONDS = 2.0f;

    InterstitialLoader();
    ~InterstitialLoader();
    InterstitialLoader(const InterstitialLoader&) = delete;
    InterstitialLoader& operator=(const InterstitialLoader&) = delete;

    // The last start-up step of the services; nothing (logged) without a kit or valid settings.
    void Start(const std::shared_ptr<engine::AdMediation>& kit, const std::string& appKey,
               const std::string& adUnitId);
    // Creates and loads the interstitial (once the kit has started).
    void EnableAds();
    // Destroys the interstitial, if any (the services are going away).
    void DestroyAd();

    MobileServices::AdStatus Status() const { return _status; }
    bool Available() const { return _available; }
    int LoadTries() const { return _tries; }
    bool HasAd() const { return _ad != nullptr; }

private:
    void OnLoaded(const std::string& info);
    void OnLoadFailed(const std::string& error);
    engine::Task<> ReloadLater(float seconds);

    std::shared_ptr<engine::AdMediation> _kit;
    std::string _adUnitId;
    std::unique_ptr<engine::InterstitialAd> _ad;
    engine::Subscription _started;
    engine::Subscription _startFailed;
    engine::Subscription _loaded;
    engine::Subscription _loadFailed;
    engine::Subscription _infoChanged;
    engine::RoutineOwner _reloads;
    MobileServices::AdStatus _status = MobileServices::AdStatus::NotLoaded;
    int _tries = 0;
    bool _available = false;
};
