/*
 * Formats an ad's details and its load error as bracketed text, for example [code=3, message=no
 * fill].
 */
#include "engine/kits/InterstitialAd.h"

namespace engine {

std::string InterstitialAd::AdInfo::ToString() const {
    return "[adUnitId=" + adUnitId + ", network=" + network + ", placement=" + placement +
           ", creativeId=" + creativeId + "]";
}

std::string InterstitialAd::AdError::ToString() const {
    return "[code=" + std::to_string(code) + ", message=" + message + "]";
}

}  // namespace engine
