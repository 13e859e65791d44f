// FramePacer: holds a windowed game to its target frame rate by sleeping until the next frame is due,
// and measures the real time each frame took, which the engine's clock is fed.
#pragma once

#include <chrono>

namespace device::window {

class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Sleeps until the next frame is due at `framesPerSecond` (kDefaultFrameRate when not positive) and
    // returns the real seconds since the last call; the first call returns one frame's period at once.
    float Wait(int framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;

    bool started_ = false;
    Clock::time_point last_;
    Clock::time_point due_;
};

} // namespace device::window
