#include "engine/io/Json.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<Json::Value> Json::Parse(std::string_view text, std::string_view what) {
    std::string reason;
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        reason = e.what();
    }
    Log::Error("[JSON] Parse failed (" + std::string(what) + "): " + reason);
    return std::nullopt;
}

std::string Json::Dump(const Value& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
