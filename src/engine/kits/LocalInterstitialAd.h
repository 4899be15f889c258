#pragma once

#include <memory>
#include <string>

#include "engine/kits/InterstitialAd.h"
#include "engine/kits/LocalAdMediation.h"

namespace engine {

// The local ad kit's interstitial: each load answers on a later frame with the placeholder ad, a
// failure or nothing, as the kit's script says. Nothing is raised once it is destroyed.
class LocalInterstitialAd final : public InterstitialAd {
public:
    LocalInterstitialAd(std::string adUnitId, std::shared_ptr<LocalAdMediation::LoadScript> script);
    ~LocalInterstitialAd() override;
    LocalInterstitialAd(const LocalInterstitialAd&) = delete;
    LocalInterstitialAd& operator=(const LocalInterstitialAd&) = delete;

    void Load() override;
    void Destroy() override;

private:
    std::string _adUnitId;
    std::shared_ptr<LocalAdMediation::LoadScript> _script;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
