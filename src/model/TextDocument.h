#pragma once

#include <string>

// A packaged text document referenced by content (a level or a terraforming shape): its content path
// and the text read when the catalogue was loaded.
struct TextDocument {
    std::string name;
    std::string text;

    bool operator==(const TextDocument&) const = default;
};
