/*
 * Builds the card service's settings from the settings file and the environment. For each report
 * type Read takes the file's values first and then lets the environment overwrite them; the
 * address goes the same way. Usable looks only at the address and the credentials, not at enable
 * or excludeTypes.
 */
#include "diagnostics/CardServiceSettings.h"

#include <optional>
#include <utility>

#include "engine/io/Json.h"
#include "engine/io/Settings.h"

namespace {

using engine::Json;

constexpr const char* MEMBER = "cardService";

// Leaves target as it was when the variable gives no value, which is how the file's value
// survives.
void FromEnvironment(const char* name, std::string& target) {
    if (std::optional<std::string> value = engine::Settings::Text("", name)) target = std::move(*value);
}

}  // namespace

bool CardServiceSettings::Usable() const {
    if (address.empty()) return false;
    for (const TrelloSettings& settings : types) {
        if (settings.HasCredentials()) return true;
    }
    return false;
}

CardServiceSettings CardServiceSettings::Read() {
    CardServiceSettings settings;
    const std::optional<Json::Value> found = engine::Settings::Member(MEMBER);
    // A missing member, or one that is not an object, becomes an empty object, so the lookups
    // below fall to their defaults.
    const Json::Value member = found && found->is_object() ? *found : Json::Value::object();
    settings.address = Json::Get<std::string>(member, "address", "");
    settings.enable = Json::Get<bool>(member, "enable", true);
    if (auto excluded = member.find("excludeTypes"); excluded != member.end() && excluded->is_array()) {
        for (const Json::Value& name : *excluded) {
            // A name that does not parse as a report type is skipped, and the rest still count.
            if (std::optional<TrelloReportType> type =
                    ParseTrelloReportType(Json::As<std::string>(name, ""))) {
                settings.excludeTypes.push_back(*type);
            }
        }
    }
    for (TrelloReportType type : {TrelloReportType::Report, TrelloReportType::Crash,
                                  TrelloReportType::Exception, TrelloReportType::NonPlayerReport}) {
        const auto entry = member.find(TrelloReportTypeName(type));
        const Json::Value values = entry != member.end() ? *entry : Json::Value::object();
        TrelloSettings& target = settings.For(type);
        target.apiKey = Json::Get<std::string>(values, "apiKey", "");
        target.apiToken = Json::Get<std::string>(values, "apiToken", "");
        target.boardId = Json::Get<std::string>(values, "boardId", "");
        target.columnId = Json::Get<std::string>(values, "columnId", "");
        FromEnvironment("COLONY_CARD_SERVICE_KEY", target.apiKey);
        FromEnvironment("COLONY_CARD_SERVICE_TOKEN", target.apiToken);
        FromEnvironment("COLONY_CARD_SERVICE_BOARD", target.boardId);
        FromEnvironment("COLONY_CARD_SERVICE_LIST", target.columnId);
    }
    // The override comes before the trailing slashes are cut, so an address from either source
    // loses them.
    FromEnvironment("COLONY_CARD_SERVICE_ADDRESS", settings.address);
    while (!settings.address.empty() && settings.address.back() == '/') settings.address.pop_back();
    return settings;
}
