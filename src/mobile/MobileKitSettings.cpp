#include "mobile/MobileKitSettings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

MobileKitSettings MobileKitSettings::FromSettings() {
    MobileKitSettings settings;
    if (std::optional<std::string> text =
            engine::Files::ReadFile(engine::Files::UserDataPath() / "settings.json")) {
        if (std::optional<engine::Json::Value> file = engine::Json::Parse(*text, "settings.json")) {
            const engine::Json::Value ads =
                engine::Json::Get<engine::Json::Value>(*file, "ads", engine::Json::Value::object());
            settings.adsAppKey = engine::Json::Get<std::string>(ads, "appKey", "");
            settings.interstitialAdUnitId = engine::Json::Get<std::string>(ads, "interstitialAdUnitId", "");
        }
    }
    if (std::string key = FromEnvironment("COLONY_ADS_APP_KEY"); !key.empty()) settings.adsAppKey = key;
    if (std::string id = FromEnvironment("COLONY_ADS_INTERSTITIAL_ID"); !id.empty()) {
        settings.interstitialAdUnitId = id;
    }
    return settings;
}

bool MobileKitSettings::IsValidAppKey(const std::string& key) {
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool MobileKitSettings::IsValidAdUnitId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}
