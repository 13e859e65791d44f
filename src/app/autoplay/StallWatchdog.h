// StallWatchdog: ends an autoplay run in which nothing has advanced for too long in game time.
//
// The bot reports, every frame, where it is (the stage), what it waits for, and a progress mark that
// changes whenever something it watches moves on. When none of the three has changed for the limit of
// game time, the run has stalled.
#pragma once

#include "app/autoplay/ProgressMark.h"

#include <string>
#include <string_view>

namespace app {

class StallWatchdog {
public:
    static constexpr double kDefaultLimit = 120.0;
    // The exit status of a stalled run.
    static constexpr int kExitStalled = 4;

    explicit StallWatchdog(double limitSeconds = kDefaultLimit) : limit_(limitSeconds) {}

    // Records the state at game time `now`; true once it has stood still for the limit.
    bool Observe(double now, std::string_view stage, std::string_view waitingFor,
                 const ProgressMark& progress);
    // The one line that explains a stall.
    std::string Message() const;
    // The stage and the wait last observed (empty before the first).
    const std::string& Stage() const { return stage_; }
    const std::string& WaitingFor() const { return waitingFor_; }

private:
    double limit_;
    double since_ = 0.0;
    bool started_ = false;
    std::string stage_;
    std::string waitingFor_;
    ProgressMark progress_;
};

} // namespace app
