#pragma once

#include "diagnostics/DeviceInfoProvider.h"
#include "engine/core/Subscription.h"

// The facts of the device the game runs on: the system from the OS and SDL, the display and window
// from SDL, the run time from the engine, the graphics device from the current GL ES context (all
// graphics facts stay empty without one). Our scenes have no build index (reported as -1) and one
// quality level, "Default".
class SdlDeviceInfoProvider : public DeviceInfoProvider {
public:
    SdlDeviceInfoProvider();
    DeviceFacts Query() const override;

private:
    static void QuerySystem(DeviceFacts& facts);
    static void QueryDisplay(DeviceFacts& facts);
    void QueryRuntime(DeviceFacts& facts) const;
    // In SdlGraphicsFacts.cpp.
    static void QueryGraphics(DeviceFacts& facts);

    double _sceneLoadedAt = 0.0;  // realtime seconds of the last scene load
    engine::Subscription _sceneLoaded;
};
