// GameRunner: runs the game as the command line asks: headless, offscreen into pictures, or in a window.
#pragma once

#include "app/CommandLine.h"
#include "app/ExitStatus.h"

namespace app {

class GameRunner {
public:
    // Runs the game as the options ask; returns the process's exit status.
    static int Run(const Options& options);
};

} // namespace app
