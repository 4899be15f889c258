#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonReader.h"

class EntitiesDatabase;

// Reads the catalogue's `levelConfigs`: the tuned map generator settings of the sandbox and survivor
// presets, by preset name. A preset (or the whole section) left out keeps the built-in settings.
class LevelConfigsReader {
public:
    // The presets the game knows; any other name in the section is a fault.
    static const std::vector<std::string>& PresetNames();

    // Fills the catalogue's `levelConfigs` with one record per known preset from the section (the
    // catalogue's "levelConfigs" member); faults go to the section's reader. Runs after the missions are
    // read: override tags must name an override list of the preset's mode mission (when the catalogue
    // has one), the sandbox mission's for the sandbox presets and the survivor mission's for the
    // survivor preset.
    static void Read(const engine::JsonReader::Node& section, EntitiesDatabase& db);
};
