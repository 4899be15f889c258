/*
 * Starts the ad kit, waits for its start-up event, then creates one interstitial and loads it,
 * retrying failures with doubling delays. The ad's own events drive the status and the retry
 * count. DestroyAd is the shared teardown, used before a new ad is created and by the destructor.
 */
#include "mobile/InterstitialLoader.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/kits/AdMediation.h"
#include "engine/kits/InterstitialAd.h"
#include "mobile/MobileKitSettings.h"

using engine::Log;

// Defined here because the header only forward-declares InterstitialAd, and the unique_ptr member
// needs the complete type to delete it.
InterstitialLoader::InterstitialLoader() = default;

InterstitialLoader::~InterstitialLoader() { DestroyAd(); }

void InterstitialLoader::Start(const std::shared_ptr<engine::AdMediation>& kit, const std::string& appKey,
                               const std::string& adUnitId) {
    if (!kit) {
        Log::Info("[MobileServices] No ad kit on this platform; ads stay off");
        return;
    }
    // The values are settings: their presence is logged, never the values themselves.
    if (!MobileKitSettings::IsValidAppKey(appKey)) {
        Log::Warning("[MobileServices] The ad kit's application key is missing or malformed; ads stay off");
        return;
    }
    _kit = kit;
    _adUnitId = adUnitId;
    Log::Info("[MobileServices] Validating the ad kit's integration");
    _kit->ValidateIntegration();
    _started =
        _kit->InitializationCompleted.Subscribe([this](const engine::AdMediation::Configuration& config) {
            Log::Info("[MobileServices] Ad kit started: " + config.ToString());
            EnableAds();
            // Says that the kit has started, not that an ad exists: EnableAds may have returned
            // without creating one.
            _available = true;
        });
    _startFailed = _kit->InitializationFailed.Subscribe([](const std::string& error) {
        Log::Error("[MobileServices] The ad kit failed to start: " + error);
    });
    // Comes after both subscriptions, so neither outcome can be missed.
    _kit->Initialize(appKey);
}

void InterstitialLoader::EnableAds() {
    if (!_kit) return;
    if (!MobileKitSettings::IsValidAdUnitId(_adUnitId)) {
        Log::Warning("[MobileServices] The interstitial ad-unit id is missing or malformed; no interstitial");
        return;
    }
    DestroyAd();
    Log::Info("[MobileServices] Creating the interstitial ad");
    _ad = _kit->CreateInterstitial(_adUnitId);
    if (!_ad) return;
    _loaded = _ad->Loaded.Subscribe(
        [this](const engine::InterstitialAd::AdInfo& info) { OnLoaded(info.ToString()); });
    _loadFailed = _ad->LoadFailed.Subscribe(
        [this](const engine::InterstitialAd::AdError& error) { OnLoadFailed(error.ToString()); });
    _infoChanged = _ad->InfoChanged.Subscribe([](const engine::InterstitialAd::AdInfo& info) {
        Log::Info("[MobileServices] Interstitial information changed: " + info.ToString());
    });
    // Set before Load(), so an answer given inside that call is not overwritten.
    _status = MobileServices::AdStatus::Loading;
    _ad->Load();
}

void InterstitialLoader::OnLoaded(const std::string& info) {
    Log::Info("[MobileServices] Interstitial loaded: " + info);
    _status = MobileServices::AdStatus::Loaded;
    // The limit counts failures in a row, so a successful load makes all the reloads available
    // again.
    _tries = 0;
}

void InterstitialLoader::OnLoadFailed(const std::string& error) {
    Log::Error("[MobileServices] Interstitial failed to load: " + error);
    _status = MobileServices::AdStatus::FailedToLoad;
    // The first three failures in a row each schedule a reload; the fourth stops here and leaves
    // the status at FailedToLoad.
    if (_tries >= MAX_RELOADS) return;
    ++_tries;
    _status = MobileServices::AdStatus::Loading;
    // The shift doubles the wait: try 1 gives 2 * 1 = 2 seconds, try 3 gives 2 * 4 = 8.
    const float delay = FIRST_RELOAD_DELAY_SECONDS * static_cast<float>(1 << (_tries - 1));
    _reloads.Start([this, delay] { return ReloadLater(delay); });
}

engine::Task<> InterstitialLoader::ReloadLater(float seconds) {
    co_await engine::SecondsRealtime(seconds);
    if (_ad) _ad->Load();
}

void InterstitialLoader::DestroyAd() {
    // Pending reloads stop first, since they capture this object and use the ad.
    _reloads.StopAll();
    _loaded.Reset();
    _loadFailed.Reset();
    _infoChanged.Reset();
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
}
