// InputReplay: plays a recorded session's input back into an engine at the frames it was recorded at.
//
// Before each frame it sets what the recording says changed there (the screen's size, the focus, which
// pauses the clock as the window did) and queues the frame's pointer actions; the frame lasts its
// recorded duration. After the frame it compares the touch-pad axes with the recorded ones: a difference
// means the replay went another way than the recording (another store to start from, say), said once.
#pragma once

#include "app/replay/FrameInput.h"
#include "app/replay/SessionFile.h"
#include "device/window/FocusPause.h"

#include <cstddef>

namespace platform {
class Engine;
}

namespace app {

class InputReplay {
public:
    InputReplay(SessionFile session, platform::Engine& engine);

    // Puts the recorded input of the frame about to play into the engine; returns the frame's duration:
    // the recorded one, else `seconds`.
    float BeforeFrame(float seconds);
    void AfterFrame();
    // The focus as the recording had it up to this frame.
    WindowFocus Focus() const { return {.focused = pause_.Focused(), .iconified = pause_.Iconified()}; }

private:
    // The recorded input of the frame being played, or null when it takes none.
    const FrameInput* Current() const;

    SessionFile session_;
    platform::Engine& engine_;
    device::window::FocusPause pause_;
    std::size_t next_ = 0;
    long frame_ = 0;
    bool diverged_ = false;
};

} // namespace app
