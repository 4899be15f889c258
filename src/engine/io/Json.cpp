/*
 * Wraps nlohmann's parser and serializer so that malformed text ends as a logged nullopt, and
 * measures nesting with a plain scan over the characters.
 */
#include "engine/io/Json.h"

#include <algorithm>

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

int Json::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                // Steps over the escaped character, so that an escaped quote does not end the
                // text.
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A closing bracket with nothing open is ignored, so the depth cannot go negative and
            // hide later nesting: "]][[" still gives 2.
            --depth;
        }
    }
    return deepest;
}

std::string Json::Dump(const Value& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
