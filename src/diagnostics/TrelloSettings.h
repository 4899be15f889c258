#pragma once

#include <string>

// Where the cards of one report type go on the card service, and the credentials to put them there.
// Secret: never logged, never stored outside the settings.
struct TrelloSettings {
    std::string apiKey;
    std::string apiToken;
    std::string boardId;   // not used by any request
    std::string columnId;  // the list new cards go to

    bool HasCredentials() const { return !apiKey.empty() && !apiToken.empty() && !columnId.empty(); }
};
