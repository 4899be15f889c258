#include "model/catalogue/LevelConfigsReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Mission.h"

namespace {
using Value = engine::Json::Value;

constexpr const char* kSection = "$.levelConfigs";

// One preset's record being read: its path, and where its faults go.
class PresetReader {
public:
    PresetReader(const Value& object, std::string path, std::vector<std::string>& errors)
        : _object(object), _path(std::move(path)), _errors(errors) {}

    void Error(const std::string& key, const std::string& message) {
        _errors.push_back(_path + (key.empty() ? "" : "." + key) + ": " + message);
    }

    // A finite number, or the fallback when the member is left out.
    float Number(const char* key, float fallback) { return NumberIn(_object, key, key, fallback); }

    // A share of the map's cells.
    float Frequency(const char* key, float fallback) {
        const float value = Number(key, fallback);
        if (value < 0.0f || value > 1.0f) {
            Error(key, "a frequency is from 0 to 1");
            return fallback;
        }
        return value;
    }

    MinMaxFloat Range(const char* key, const MinMaxFloat& fallback) {
        auto it = _object.find(key);
        if (it == _object.end()) return fallback;
        if (!it->is_object()) {
            Error(key, "a range is an object {min, max}");
            return fallback;
        }
        const std::string path = key;
        MinMaxFloat range{NumberIn(*it, "min", path + ".min", fallback.min),
                          NumberIn(*it, "max", path + ".max", fallback.max)};
        if (range.min > range.max) {
            Error(key, "min is above max");
            return fallback;
        }
        return range;
    }

    std::string Tag(const char* key, const Mission* mission, const char* missionKind,
                    const std::vector<Mission::TerraformOverride>* lists) {
        auto it = _object.find(key);
        if (it == _object.end() || it->is_null()) return {};
        if (!it->is_string()) {
            Error(key, "an override tag is a text");
            return {};
        }
        std::string tag = it->get<std::string>();
        if (tag.empty() || mission == nullptr) return tag;
        const bool found =
            std::any_of(lists->begin(), lists->end(),
                        [&](const Mission::TerraformOverride& list) { return list.tag == tag; });
        if (!found)
            Error(key, std::string("the ") + missionKind + " mission has no override list \"" + tag + "\"");
        return tag;
    }

private:
    float NumberIn(const Value& object, const char* key, const std::string& path, float fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        const double value = it->is_number() ? it->get<double>() : 0.0;
        if (!it->is_number() || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
            Error(path, "is not a number");
            return fallback;
        }
        return static_cast<float>(value);
    }

    const Value& _object;
    std::string _path;
    std::vector<std::string>& _errors;
};

LevelConfig ReadPreset(const Value& object, const std::string& path, const Mission* mission,
                       const char* missionKind, std::vector<std::string>& errors) {
    const LevelConfig defaults;
    LevelConfig config;
    PresetReader reader(object, path, errors);
    config.NoiseScale = reader.Number("NoiseScale", defaults.NoiseScale);
    if (config.NoiseScale <= 0.0f) {
        reader.Error("NoiseScale", "the noise scale must be above 0");
        config.NoiseScale = defaults.NoiseScale;
    }
    config.RockRange = reader.Range("RockRange", defaults.RockRange);
    config.WastelandRange = reader.Range("WastelandRange", defaults.WastelandRange);
    config.MineralsFrequency = reader.Frequency("MineralsFrequency", defaults.MineralsFrequency);
    config.WatersFrequency = reader.Frequency("WatersFrequency", defaults.WatersFrequency);
    config.overrideTerraformings = reader.Tag("overrideTerraformings", mission, missionKind,
                                              mission ? &mission->overrideTerraformings : nullptr);
    config.overrideExtraTerraformings = reader.Tag("overrideExtraTerraformings", mission, missionKind,
                                                   mission ? &mission->overrideExtraTerraformings : nullptr);
    return config;
}

}  // namespace

const std::vector<std::string>& LevelConfigsReader::PresetNames() {
    static const std::vector<std::string> names{std::string(EntitiesDatabase::SANDBOX_SMALL_CONFIG),
                                                std::string(EntitiesDatabase::SANDBOX_MEDIUM_CONFIG),
                                                std::string(EntitiesDatabase::SANDBOX_BIG_CONFIG),
                                                std::string(EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG)};
    return names;
}

void LevelConfigsReader::Read(const Value& root, EntitiesDatabase& db, std::vector<std::string>& errors) {
    auto& configs = db.levelConfigs;
    for (const std::string& name : PresetNames()) configs[name] = LevelConfig();
    auto section = root.is_object() ? root.find("levelConfigs") : root.end();
    if (!root.is_object() || section == root.end() || section->is_null()) {
        engine::Log::Warning(std::string("[Catalogue] ") + kSection +
                             ": missing; the mode presets use the built-in generator settings");
        return;
    }
    if (!section->is_object()) {
        errors.push_back(std::string(kSection) + ": is not an object");
        return;
    }
    for (auto it = section->begin(); it != section->end(); ++it) {
        const std::string path = std::string(kSection) + "." + it.key();
        const auto& names = PresetNames();
        if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
            errors.push_back(path + ": unknown preset \"" + it.key() + "\"");
            continue;
        }
        if (!it->is_object()) {
            errors.push_back(path + ": is not an object");
            continue;
        }
        const bool survivor = it.key() == EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG;
        configs[it.key()] = ReadPreset(*it, path, survivor ? db.survivorModeMission : db.sandboxModeMission,
                                       survivor ? "survivor" : "sandbox", errors);
    }
    for (const std::string& name : PresetNames()) {
        if (!section->contains(name)) {
            engine::Log::Warning(std::string("[Catalogue] ") + kSection + "." + name +
                                 ": missing; this preset uses the built-in generator settings");
        }
    }
}
