#pragma once

// The catalogue fixture, loaded whole or as editable JSON for the refusal cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "model/catalogue/CatalogueLoader.h"

namespace modeltest {

inline std::filesystem::path CatalogueFixtureFolder() {
    return std::filesystem::path(COLONY_FIXTURES_DIR);  // catalogue.json and the documents it names
}

inline engine::Json::Value CatalogueFixtureJson() {
    return engine::Json::Value::parse(
        engine::Files::ReadFile(CatalogueFixtureFolder() / "catalogue.json").value_or(std::string()));
}

inline CatalogueLoader::Result LoadCatalogueJson(const engine::Json::Value& json) {
    return CatalogueLoader::LoadText(json.dump(), CatalogueFixtureFolder());
}

}  // namespace modeltest
