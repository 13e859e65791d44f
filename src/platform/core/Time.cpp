#include "platform/core/Time.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {
namespace {
// Float frame times summed over many frames drift; a step this close to due counts as due.
constexpr double kDueTolerance = 1e-6;
} // namespace

Time& Time::Main() {
    return EngineContext::Current().GetTime();
}

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Log::Warning("Time scale can not be negative; using 0.");
        scale = 0.0f;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0.0f) {
        Log::Warning("Fixed time step must be positive; keeping the current one.");
        return;
    }
    fixedDeltaTime_ = seconds;
}

float Time::HeadlessFrameTime() const {
    const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : kHeadlessDefaultFrameRate;
    return 1.0f / static_cast<float>(rate);
}

void Time::BeginFrame(float unscaledDeltaTime) {
    // Real time is not capped: a stall really took that long, and read-outs of real time should say so.
    realtimeSinceStartup_ += std::max(unscaledDeltaTime, 0.0f);
    unscaledDeltaTime_ = std::clamp(unscaledDeltaTime, 0.0f, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::TakeFixedSteps() {
    // The accumulator holds game time, so the fixed steps slow and stop with the time scale.
    const double step = fixedDeltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + kDueTolerance >= step) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    return steps;
}

} // namespace platform
