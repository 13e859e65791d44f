// ExitStatus: every status the hemline program can end with.
#pragma once

#include "app/autoplay/StallWatchdog.h"

namespace app {

enum ExitStatus {
    kExitOk = 0,
    // Bad arguments, a file or folder that can not be written, a refused store or session file, or no
    // display for a window.
    kExitBadArguments = 2,
    // A broken scene, settings, model or sound file.
    kExitBadData = 3,
    kExitStalled = StallWatchdog::kExitStalled,
    // No OpenGL ES 3 context, for the window or offscreen.
    kExitNoGraphics = 5,
    // The memory the game asked for was not there.
    kExitOutOfMemory = 6,
};

} // namespace app
