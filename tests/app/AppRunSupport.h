#pragma once

// Runs the real game binary as a child process for the tests that check what it leaves behind.

#include <string>
#include <vector>

#include "support/TempFolder.h"

// How a run of the game binary ended.
struct ColonyRun {
    int exitCode = -1;  // -1: it did not start or did not exit normally
    std::string errorOutput;

    // Runs colony with the arguments and waits for it; its user data is kept in `temp`, its standard
    // output and error output are captured there as stdout.txt and stderr.txt.
    static ColonyRun Start(const TempFolder& temp, const std::vector<std::string>& arguments);
};
