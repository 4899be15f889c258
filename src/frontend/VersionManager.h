#pragma once

#include <string>
#include <string_view>

#include "engine/core/Task.h"

// The build number, read from the packaged text file "version.txt", and the label the menu shows
// with it ("v" + the app version + "." + the build number).
class VersionManager {
public:
    static constexpr const char* FILE_NAME = "version.txt";
    // Stands for a build number that cannot be read.
    static constexpr const char* UNKNOWN_BUILD = "00000";

    // The file's whole content without the white space around it; UNKNOWN_BUILD (logged) when it
    // cannot be read. Answers on the main thread.
    static engine::Task<std::string> GetBuildVersionAsync();
    // The app's own version ("0.1.0").
    static std::string AppVersion();
    // "v0.1.0.1234" for the build number "1234".
    static std::string Label(std::string_view buildNumber);
    // The text between the leading and trailing white space.
    static std::string Trim(std::string_view text);
};
