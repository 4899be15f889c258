#pragma once

// Reads the terraforming shape fixtures as the catalogue would hand them over.

#include <fstream>
#include <sstream>
#include <string>

#include "model/TextDocument.h"

namespace modeltest {

inline TextDocument ShapeFixture(const std::string& name) {
    const std::string path = std::string(COLONY_FIXTURES_DIR) + "/terraformings/" + name + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return TextDocument{name, text.str()};
}

}  // namespace modeltest
