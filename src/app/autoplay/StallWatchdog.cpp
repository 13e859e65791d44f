#include "app/autoplay/StallWatchdog.h"

#include <cmath>

namespace app {

bool StallWatchdog::Observe(double now, std::string_view stage, std::string_view waitingFor,
                            const ProgressMark& progress) {
    if (!started_ || stage != stage_ || waitingFor != waitingFor_ || !(progress == progress_)) {
        started_ = true;
        since_ = now;
        // Assigned in place: the strings keep their buffers, so a mark that moves every frame costs no
        // allocation.
        stage_.assign(stage);
        waitingFor_.assign(waitingFor);
        progress_ = progress;
        return false;
    }
    // A hair of slack, so a limit that is a whole number of frames is not missed by float sums.
    return now - since_ >= limit_ - 1e-6;
}

std::string StallWatchdog::Message() const {
    return "autoplay: nothing advanced for " + std::to_string(static_cast<long>(std::lround(limit_))) +
           " s of game time at the " + stage_ + " stage; waiting for " + waitingFor_;
}

} // namespace app
