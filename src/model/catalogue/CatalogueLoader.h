#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/EntitiesDatabase.h"

// Reads the content catalogue (catalogue.json and the documents beside it), resolves every reference
// to the one record it names and validates the whole; the schema is in content/README.md.
class CatalogueLoader {
public:
    struct Result {
        std::unique_ptr<EntitiesDatabase> database;  // none when there are errors
        std::vector<std::string> errors;             // each starts with the JSON path it is about
        bool Ok() const { return database != nullptr && errors.empty(); }
    };

    // folder/"catalogue.json"; documents are named relative to the folder.
    static Result LoadFolder(const std::filesystem::path& folder);
    static Result LoadText(std::string_view json, const std::filesystem::path& documentsFolder);

    // The game's catalogue from the content folder, loaded on first use; errors are logged and give none.
    static std::shared_ptr<EntitiesDatabase> Shared();
};
