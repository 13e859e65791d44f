// WebRun: plays the game in the page's canvas. The browser calls it once a display frame
// (requestAnimationFrame): the game steps by the time that passed and draws. Touches and clicks step
// the game at once, inside their handler, so what they cause (a vibration) happens within the gesture.
// With --autoplay the bot plays at the desktop's fixed steps, so a run stores what a headless run with
// the same seed stores; `fast` plays as many steps as a frame's time allows.
#pragma once

#include "app/CommandLine.h"

namespace app {

class WebRun {
public:
    // Starts the game; the exit status when it can not (the page is told why), else kExitOk and the game
    // runs on after main returns.
    static int Start(const Options& options, bool fast);
};

} // namespace app
