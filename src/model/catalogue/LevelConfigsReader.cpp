/*
 * Fills the catalogue's generator settings from a JSON section, falling back value by value to a
 * default-built LevelConfig. Read first gives each known name its defaults, then replaces them for
 * the presets that are present as objects with what ReadPreset returns. Frequency, Range and Tag
 * each check one value and report a bad one on its own node, after which reading goes on, so one
 * fault does not cost the rest of the preset.
 */
#include "model/catalogue/LevelConfigsReader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Mission.h"

namespace {
using Node = engine::JsonReader::Node;

// A share of the map's cells.
float Frequency(const Node& v, float fallback) {
    const float value = v.Number(fallback);
    // Both ends are allowed. A value outside is replaced, not clamped: 1.2 with a fallback of 0.3
    // gives 0.3, not 1.
    if (value < 0.0f || value > 1.0f) {
        v.Error("a frequency is from 0 to 1");
        return fallback;
    }
    return value;
}

MinMaxFloat Range(const Node& v, const MinMaxFloat& fallback) {
    if (!v.Exists()) return fallback;
    if (!v.IsObject()) {
        v.Error("a range is an object {min, max}");
        return fallback;
    }
    // Each bound has its own fallback, so the order is checked on the combined pair: a min of 0.6
    // paired with a fallback max of 0.4 is refused, and both bounds then revert.
    MinMaxFloat range{v["min"].Number(fallback.min), v["max"].Number(fallback.max)};
    if (range.min > range.max) {
        v.Error("min is above max");
        return fallback;
    }
    return range;
}

std::string Tag(const Node& v, const Mission* mission, const char* missionKind,
                const std::vector<Mission::TerraformOverride>* lists) {
    if (v.IsAbsent()) return {};
    if (!v->is_string()) {
        v.Error("an override tag is a text");
        return {};
    }
    std::string tag = v->get<std::string>();
    // An empty tag names no list and needs no lookup. The mission test must come before the
    // search, because ReadPreset passes a null `lists` exactly when there is no mission.
    if (tag.empty() || mission == nullptr) return tag;
    const bool found = std::any_of(lists->begin(), lists->end(),
                                   [&](const Mission::TerraformOverride& list) { return list.tag == tag; });
    // An unmatched tag is reported but still returned, so the preset keeps the text as written.
    if (!found) v.Error(std::string("the ") + missionKind + " mission has no override list \"" + tag + "\"");
    return tag;
}

LevelConfig ReadPreset(const Node& preset, const Mission* mission, const char* missionKind) {
    const LevelConfig defaults;
    LevelConfig config;
    config.NoiseScale = preset["NoiseScale"].Number(defaults.NoiseScale);
    // Zero is refused as well as negative values, unlike the frequencies, where 0 is valid.
    if (config.NoiseScale <= 0.0f) {
        preset["NoiseScale"].Error("the noise scale must be above 0");
        config.NoiseScale = defaults.NoiseScale;
    }
    config.RockRange = Range(preset["RockRange"], defaults.RockRange);
    config.WastelandRange = Range(preset["WastelandRange"], defaults.WastelandRange);
    config.MineralsFrequency = Frequency(preset["MineralsFrequency"], defaults.MineralsFrequency);
    config.WatersFrequency = Frequency(preset["WatersFrequency"], defaults.WatersFrequency);
    config.overrideTerraformings = Tag(preset["overrideTerraformings"], mission, missionKind,
                                       mission ? &mission->overrideTerraformings : nullptr);
    config.overrideExtraTerraformings = Tag(preset["overrideExtraTerraformings"], mission, missionKind,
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

void LevelConfigsReader::Read(const engine::JsonReader::Node& section, EntitiesDatabase& db) {
    auto& configs = db.levelConfigs;
    // Done before any early return, so a lookup by preset name finds a record even when the
    // section is absent or malformed.
    for (const std::string& name : PresetNames()) configs[name] = LevelConfig();
    if (section.IsAbsent()) {
        engine::Log::Warning("[Catalogue] " + section.Path() +
                             ": missing; the mode presets use the built-in generator settings");
        return;
    }
    if (!section.IsObject()) {
        section.Error("is not an object");
        return;
    }
    const auto& names = PresetNames();
    for (auto it = section->begin(); it != section->end(); ++it) {
        const Node preset = section[it.key()];
        if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
            preset.Error("unknown preset \"" + it.key() + "\"");
            preset.MarkAllRead();
            continue;
        }
        if (!preset.IsObject()) {
            preset.Error("is not an object");
            continue;
        }
        // One preset belongs to the survivor mission and the others to the sandbox mission; this
        // choice decides whose override lists the tags are checked against and which mission an
        // error names.
        const bool survivor = it.key() == EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG;
        configs[it.key()] = ReadPreset(preset, survivor ? db.survivorModeMission : db.sandboxModeMission,
                                       survivor ? "survivor" : "sandbox");
    }
    // The first loop sees just the names that are present, so left-out presets need this second
    // pass. A preset that is present but not an object got its error above and no warning here.
    for (const std::string& name : names) {
        if (!section->contains(name)) {
            engine::Log::Warning("[Catalogue] " + section.Path() + "." + name +
                                 ": missing; this preset uses the built-in generator settings");
        }
    }
}
