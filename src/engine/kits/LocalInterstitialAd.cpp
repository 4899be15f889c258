/*
 * Plays the part of an interstitial ad whose loads succeed, fail or stay silent as a shared script
 * says. Load queues the outcome, and the _alive flag, cleared by Destroy or the destructor, ends
 * further loads.
 */
#include "engine/kits/LocalInterstitialAd.h"

#include "engine/kits/LaterFrame.h"

namespace engine {

LocalInterstitialAd::LocalInterstitialAd(std::string adUnitId,
                                         std::shared_ptr<LocalAdMediation::LoadScript> script)
    : _adUnitId(std::move(adUnitId)), _script(std::move(script)) {}

LocalInterstitialAd::~LocalInterstitialAd() { *_alive = false; }

void LocalInterstitialAd::Load() {
    if (!*_alive) return;
    ++_script->loads;
    // Fixed at the call, so changing the script afterwards affects only later loads. A hanging
    // load has already been counted.
    const LocalAdMediation::Answer answer = _script->answer;
    if (answer == LocalAdMediation::Answer::Hang) return;
    LaterFrame::Run(_alive, [this, answer] {
        if (answer == LocalAdMediation::Answer::Fail) {
            LoadFailed.Raise(AdError{204, "No fill (scripted)"});
        } else {
            Loaded.Raise(AdInfo{_adUnitId, "Placeholder", "interstitial", "placeholder-interstitial"});
        }
    });
}

void LocalInterstitialAd::Destroy() { *_alive = false; }

}  // namespace engine
