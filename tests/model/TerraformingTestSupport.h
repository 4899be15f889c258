#pragma once

// Reads the terraforming shape fixtures as the catalogue would hand them over.

#include <string>

#include "engine/io/Files.h"
#include "model/TextDocument.h"

namespace modeltest {

inline TextDocument ShapeFixture(const std::string& name) {
    const std::string path = std::string(COLONY_FIXTURES_DIR) + "/terraformings/" + name + ".json";
    return TextDocument{name, engine::Files::ReadFile(path).value_or(std::string())};
}

}  // namespace modeltest
