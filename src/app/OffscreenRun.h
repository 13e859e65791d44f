// OffscreenRun: plays a session on the fixed frame time, as a headless run does, and draws frames of it
// offscreen into PNG files: one picture at a game time, a numbered series over the run, or a picture of
// every stage of one order (one file each, or a contact sheet).
#pragma once

#include "app/CommandLine.h"

namespace app {

class OffscreenRun {
public:
    // The exit status; the pictures' places are checked and the GL context made before anything plays.
    static int Run(const Options& options);
};

} // namespace app
