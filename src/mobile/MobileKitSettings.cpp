/*
 * Reads the two ad values into a settings record, leaving the switches at their default of true,
 * and tests the form of such values. FromSettings stores what it reads without applying either
 * test.
 */
#include "mobile/MobileKitSettings.h"

#include <algorithm>

#include "engine/io/Settings.h"

MobileKitSettings MobileKitSettings::FromSettings() {
    MobileKitSettings settings;
    settings.adsAppKey = engine::Settings::Text("adsAppKey", "COLONY_ADS_APP_KEY").value_or("");
    settings.interstitialAdUnitId =
        engine::Settings::Text("adsInterstitialAdUnitId", "COLONY_ADS_INTERSTITIAL_ID").value_or("");
    return settings;
}

bool MobileKitSettings::IsValidAppKey(const std::string& key) {
    // "0123abcde" passes; "0123ABCDE" fails on its capitals.
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool MobileKitSettings::IsValidAdUnitId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}
