// GameRunner: sets the game up from the command line and runs it.
#pragma once

#include "app/CommandLine.h"

namespace app {

enum ExitStatus { kExitOk = 0, kExitBadArguments = 2, kExitBadData = 3 };

class GameRunner {
public:
    // Runs the game as the options ask; returns the process's exit status.
    static int Run(const Options& options);
};

} // namespace app
