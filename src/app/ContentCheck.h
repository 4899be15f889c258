#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The check content authors run over a content folder (`colony --check-content [FOLDER]`): the
// catalogue with its level configs and the documents it names, the look files, the levels, the
// terraforming shapes, the language tables and the icon atlas, and what they say of each other (every
// look template the catalogue names is in every look file, every key the catalogue names is in the
// English table, every icon the game or a text names is in the atlas).
class ContentCheck {
public:
    // Every problem, each "<file>: <JSON path or key>: <problem>", in a stable order; none when clean.
    static std::vector<std::string> Run(const std::filesystem::path& folder);
};
