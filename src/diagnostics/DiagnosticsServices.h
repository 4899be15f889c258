#pragma once

// The diagnostics services of a run: the log collector with the device report, the bug-report
// uploader and the screenshot path, registered as templates and start-up hooks.
class DiagnosticsServices {
public:
    // Before the world starts.
    static void Register();
};
