#pragma once

// The catalogue fixture, loaded whole or as editable JSON for the refusal cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/Json.h"
#include "model/catalogue/CatalogueLoader.h"

namespace modeltest {

inline std::filesystem::path CatalogueFixtureFolder() {
    return std::filesystem::path(COLONY_FIXTURES_DIR) / "catalogue";
}

inline engine::Json::Value CatalogueFixtureJson() {
    std::ifstream in(CatalogueFixtureFolder() / "catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Value::parse(text.str());
}

inline CatalogueLoader::Result LoadCatalogueJson(const engine::Json::Value& json) {
    return CatalogueLoader::LoadText(json.dump(), CatalogueFixtureFolder());
}

}  // namespace modeltest
