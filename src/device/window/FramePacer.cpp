#include "device/window/FramePacer.h"

#include <thread>

namespace device::window {

float FramePacer::Wait(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (!started_) {
        started_ = true;
        last_ = Clock::now();
        due_ = last_;
        return std::chrono::duration<float>(period).count();
    }
    due_ += period;
    // A frame that ran late starts the count again instead of rushing frames to catch up.
    if (Clock::now() > due_ + period) {
        due_ = Clock::now();
    }
    std::this_thread::sleep_until(due_);
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

} // namespace device::window
