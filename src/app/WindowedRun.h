// WindowedRun: plays a session in the desktop window at real speed: the player's mouse (or the bot, with
// --autoplay) plays, every frame is drawn, and closing the window ends the run.
#pragma once

#include "app/CommandLine.h"

namespace app {

class InputTape;

class WindowedRun {
public:
    // The exit status; the window and its context are made before anything plays. In a replay the tape's
    // input plays and the window's mouse and focus are ignored.
    static int Run(const Options& options, InputTape& tape);
};

} // namespace app
