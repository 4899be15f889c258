#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/kits/InterstitialAd.h"

namespace engine {

// The ad-mediation kit: started once with the application key, then makes interstitial ads by
// ad-unit id. Main-thread only; the start-up answer arrives on a later frame through one of the
// two events.
class AdMediation {
public:
    struct Configuration {
        std::string countryCode;
        bool testMode = false;
        std::string ToString() const;
    };

    virtual ~AdMediation() = default;

    // Checks (and logs) that the kit's adapters are wired in.
    virtual void ValidateIntegration() = 0;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

    Event<const Configuration&> InitializationCompleted;
    Event<const std::string&> InitializationFailed;
};

}  // namespace engine
