#pragma once

#include <string>

// The platform-side settings of the mobile kits: the switches that must be on for the cloud store and
// the game services to count as available, and the ad kit's application key and interstitial ad-unit
// id. The ad values are settings supplied with the build, never source: see FromSettings.
struct MobileKitSettings {
    bool cloudEnabled = true;
    bool gameServicesEnabled = true;
    // 9 lowercase hexadecimal characters; empty when not configured (ads stay off).
    std::string adsAppKey;
    // 16 lowercase letters and digits; empty when not configured.
    std::string interstitialAdUnitId;

    // The switches on; the ad values from $COLONY_ADS_APP_KEY and $COLONY_ADS_INTERSTITIAL_ID, else
    // from the members "adsAppKey" and "adsInterstitialAdUnitId" of settings.json (engine::Settings).
    // Never logged.
    static MobileKitSettings FromSettings();

    static bool IsValidAppKey(const std::string& key);
    static bool IsValidAdUnitId(const std::string& id);
};
