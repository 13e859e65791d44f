// AudioListener: the audio output of the running engine, with its global pause.
//
// Pausing is not muting: every player keeps its state and position and does not advance, and resuming
// lets each continue where it was. A player started while paused waits at its start. The pause belongs
// to the engine, so a scene reload keeps it and a new engine starts unpaused.
#pragma once

#include "platform/core/EngineContext.h"

namespace platform {

class AudioListener : public EngineModule {
public:
    static void SetPause(bool paused);
    static bool Paused();

private:
    // The running engine's listener.
    static AudioListener& Main();

    bool paused_ = false;
};

} // namespace platform
