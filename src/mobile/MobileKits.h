#pragma once

#include <memory>
#include <optional>

#include "mobile/MobileKitSettings.h"

namespace engine {
class AdMediation;
class AndroidBridge;
class CloudKeyValueStore;
class GameServices;
class Haptics;
}  // namespace engine

// The platform kits the mobile services stand on, with their settings. Any kit may be missing (the
// services then treat it as unavailable); missing settings make the cloud store and the game services
// count as unavailable.
struct MobileKits {
    std::shared_ptr<engine::GameServices> gameServices;
    std::shared_ptr<engine::CloudKeyValueStore> cloud;
    std::shared_ptr<engine::AdMediation> ads;
    std::shared_ptr<engine::Haptics> haptics;
    std::shared_ptr<engine::AndroidBridge> android;
    std::optional<MobileKitSettings> settings;

    // The local kits of a desktop build: state under the user data folder, answers scripted by the
    // developer setting (see engine::KitScript). No vendor service is reached.
    static MobileKits Local();
};
