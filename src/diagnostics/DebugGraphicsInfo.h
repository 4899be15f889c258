#pragma once

#include <string>
#include <string_view>

#include "diagnostics/DeviceFacts.h"
#include "engine/scene/Component.h"

// The device report: a sectioned text about the system, the battery, the engine and app, the
// display, the run time, the features and the graphics device, one entry a line. Logged once when
// the object starts, and the description of every bug report. The device's name appears only as a
// short hash. Numbers are written the same whatever locale the process runs in.
class DebugGraphicsInfo : public engine::Component {
public:
    // Appends the report of the installed provider's facts, queried now. Main thread.
    static void GatherInfo(std::string& sb);
    static void GatherInfo(std::string& sb, const DeviceFacts& facts);
    // SHA-256 of the name's UTF-8 bytes, its first 6 bytes as 12 upper-case hexadecimal digits.
    static std::string HashDeviceName(std::string_view deviceName);
    // Shortest text that reads back as the same float, with a '.' decimal point ("0.5", "96", "1e+21").
    static std::string FormatNumber(float value);

protected:
    void Start() override;
};
