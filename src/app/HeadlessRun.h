// HeadlessRun: plays a session on the fixed frame time, as fast as the processor allows, until the run is
// over: after the frames or game seconds asked, or once the bot (when one plays) reaches its goal.
#pragma once

#include "app/CommandLine.h"

#include <functional>

namespace platform {
class Engine;
}

namespace app {

class InputTape;

class HeadlessRun {
public:
    // Runs after every frame; false ends the run there.
    using AfterFrame = std::function<bool(platform::Engine& engine)>;

    // The exit status: ok, or stalled when the bot sees nothing advance. A tape, when given, records or
    // replays the input around every frame.
    static int Play(const Options& options, platform::Engine& engine, const AfterFrame& afterFrame = {},
                    InputTape* tape = nullptr);
};

} // namespace app
