#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// One full-screen ad of the ad-mediation kit, by ad-unit id: loaded ahead of time, then destroyed.
// Main-thread only; its events arrive on a later frame. A destroyed ad raises nothing more.
class InterstitialAd {
public:
    struct AdInfo {
        std::string adUnitId;
        std::string network;
        std::string placement;
        std::string creativeId;
        std::string ToString() const;
    };
    struct AdError {
        int code = 0;
        std::string message;
        std::string ToString() const;
    };

    virtual ~InterstitialAd() = default;

    virtual void Load() = 0;
    virtual void Destroy() = 0;

    Event<const AdInfo&> Loaded;
    Event<const AdError&> LoadFailed;
    Event<const AdInfo&> InfoChanged;
};

}  // namespace engine
