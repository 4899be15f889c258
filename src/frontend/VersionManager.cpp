/*
 * Reads the build number from a packaged text file and joins it with the compiled-in app version.
 * GetBuildVersionAsync() yields the trimmed number or a placeholder, and Label() turns either into
 * the text to show.
 */
#include "frontend/VersionManager.h"

#include <optional>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#ifndef COLONY_VERSION
// Used only when the build defines no version itself.
#define COLONY_VERSION "0.0.0"
#endif

engine::Task<std::string> VersionManager::GetBuildVersionAsync() {
    std::optional<std::string> text = co_await engine::Files::ReadContentTextAsync(FILE_NAME);
    // Placed before both returns, so a failed read also answers on the main thread.
    co_await engine::MainThread();
    if (!text) {
        const std::string path = (engine::Files::ContentPath() / FILE_NAME).string();
        engine::Log::Error(std::string("Failed to retrieve ") + FILE_NAME + " from " + path +
                           ": the file cannot be read");
        co_return std::string(UNKNOWN_BUILD);
    }
    // A file of nothing but white space gives an empty string, not UNKNOWN_BUILD.
    co_return Trim(*text);
}

std::string VersionManager::AppVersion() { return COLONY_VERSION; }

std::string VersionManager::Label(std::string_view buildNumber) {
    return "v" + AppVersion() + "." + std::string(buildNumber);
}

std::string VersionManager::Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Without this check npos would go into substr() as the start, which throws.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    // For " 1234\n" first is 1 and last is 4, so four characters are kept.
    return std::string(text.substr(first, last - first + 1));
}
