/*
 * Registers the collector and uploader templates and leaves the screenshot set-up to a hook that
 * runs after the first scene.
 */
#include "diagnostics/DiagnosticsServices.h"

#include "diagnostics/DeviceInfoProvider.h"
#include "diagnostics/LogCollector.h"
#include "diagnostics/Screenshoter.h"
#include "diagnostics/Trello.h"
#include "engine/scene/StartupHooks.h"

void DiagnosticsServices::Register() {
    (void)DeviceInfoProvider::Current();  // starts watching scene loads for the level play time
    LogCollector::RegisterTemplate();
    Trello::RegisterTemplate();
    engine::StartupHooks::AfterFirstScene(&Screenshoter::Initialize);
}
