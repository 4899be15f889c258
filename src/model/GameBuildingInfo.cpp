// Game: the building settings, their process-wide registry and the names of the rules' vocabularies.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "model/Game.h"
#include "model/Localizer.h"

namespace {
// The registered settings; their cached names are forgotten whenever the language changes, so that
// every name is looked up again in the new one.
struct RegistryState {
    std::map<Map::Building, Game::BuildingInfo> registry;
    engine::Subscription languageSubscription = Localizer::LanguageChanged().Subscribe([this] {
        for (auto& [building, info] : registry) info.ClearCache();
    });
};

std::uint64_t& RegistryVersion() {
    static std::uint64_t version = 1;
    return version;
}

std::map<Map::Building, Game::BuildingInfo>& Registry() {
    static RegistryState state;
    return state.registry;
}

// A table indexed by neighbour count must cover every count; a short one is dropped (treated as absent).
bool CheckTable(std::vector<std::int32_t>& table, const char* tableName, Map::Building building) {
    if (table.empty() || table.size() >= static_cast<std::size_t>(Game::TABLE_LENGTH)) return true;
    engine::Log::Error("Building settings [" + engine::EnumName(building) + "]: " + tableName + " holds " +
                       std::to_string(table.size()) + " entries, needs " +
                       std::to_string(Game::TABLE_LENGTH) + "; the table is ignored");
    table.clear();
    return false;
}
}  // namespace

std::pair<bool, Game::Amount> Game::BuildingInfo::GetProduction(Resource resource) const {
    for (const Amount& entry : production) {
        if (entry.resource == resource) return {true, entry};
    }
    return {false, Amount{Resource::Mineral, 0}};
}

std::int32_t Game::BuildingInfo::ConstructionCost(Resource resource) const {
    for (const Amount& entry : construction) {
        if (entry.resource == resource) return entry.amount;
    }
    return 0;
}

const std::string& Game::BuildingInfo::localizedName() const {
    if (cacheLocalizedName.empty()) cacheLocalizedName = Localizer::Localize(name);
    return cacheLocalizedName;
}

std::int32_t Game::BuildingInfo::BonusFor(int neighbours) const {
    if (neighbours < 0 || static_cast<std::size_t>(neighbours) >= bonuses.size()) return 100;
    return bonuses[static_cast<std::size_t>(neighbours)];
}

bool Game::SetBuildingInfo(Map::Building building, BuildingInfo info) {
    bool valid = CheckTable(info.bonuses, "bonuses", building);
    valid = CheckTable(info.levels, "levels", building) && valid;
    if (!info.levelScores.empty() && info.levelScores.size() < static_cast<std::size_t>(TABLE_LENGTH)) {
        // Read with a bound test, so a short table only scores nothing for the missing counts.
        engine::Log::Warning("Building settings [" + engine::EnumName(building) + "]: levelScores holds " +
                             std::to_string(info.levelScores.size()) + " entries; missing counts score 0");
    }
    Registry()[building] = std::move(info);
    ++RegistryVersion();
    return valid;
}

std::uint64_t Game::SettingsVersion() { return RegistryVersion(); }

const Game::BuildingInfo& Game::GetInfo(Map::Building building) {
    const auto& registry = Registry();
    const auto it = registry.find(building);
    if (it != registry.end()) return it->second;
    static const BuildingInfo unregistered;
    engine::Log::Error("Building settings not registered for [" + engine::EnumName(building) + "]");
    return unregistered;
}

bool Game::HasInfo(Map::Building building) { return Registry().count(building) != 0; }

std::int32_t Game::ScaleByBonus(std::int32_t amount, std::int32_t bonus) {
    const float scaled = static_cast<float>(amount * bonus) / 100.0f;
    return static_cast<std::int32_t>(std::nearbyint(scaled));
}
