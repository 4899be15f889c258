/*
 * Logs that the program has started and exits with status 0.
 */
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Colony starting");
    return 0;
}
