#pragma once

#include <array>
#include <string>
#include <vector>

#include "diagnostics/TrelloReportType.h"
#include "diagnostics/TrelloSettings.h"

// The card service's settings (through engine::Settings): its address, whether uploads are on, the report
// types never sent and the list and credentials of each report type. They are settings, never source: read
// from the environment, else from the member "cardService" of "settings.json" in the user data folder; an
// environment variable wins over the file. Their values are never logged.
//
//   COLONY_CARD_SERVICE_ADDRESS   "https://..." (http only on this machine)
//   COLONY_CARD_SERVICE_KEY, COLONY_CARD_SERVICE_TOKEN, COLONY_CARD_SERVICE_BOARD,
//   COLONY_CARD_SERVICE_LIST      the same for every report type
//   settings.json: "cardService": {"address": "...", "enable": true, "excludeTypes": ["Crash"],
//     "Report": {"apiKey": "...", "apiToken": "...", "boardId": "...", "columnId": "..."},
//     "Crash": {...}, "Exception": {...}, "NonPlayerReport": {...}}
struct CardServiceSettings {
    std::string address;
    bool enable = true;
    std::vector<TrelloReportType> excludeTypes;
    std::array<TrelloSettings, 4> types;  // by TrelloReportType

    const TrelloSettings& For(TrelloReportType type) const { return types[static_cast<std::size_t>(type)]; }
    TrelloSettings& For(TrelloReportType type) { return types[static_cast<std::size_t>(type)]; }
    // An address and at least one report type with a key, a token and a list.
    bool Usable() const;

    static CardServiceSettings Read();
};
