#include "app/HeadlessRun.h"

#include "app/ExitStatus.h"
#include "app/autoplay/Bot.h"
#include "app/replay/InputTape.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace app {
namespace {

// One frame (with the tape around it), then the hook; false when the hook ends the run.
bool Step(platform::Engine& engine, const HeadlessRun::AfterFrame& afterFrame, InputTape* tape) {
    const float seconds = engine.GetTime().HeadlessFrameTime();
    if (tape != nullptr) {
        engine.Frame(tape->BeforeFrame(engine, seconds, {}));
        tape->AfterFrame(engine);
    } else {
        engine.Frame(seconds);
    }
    return !afterFrame || afterFrame(engine);
}

void RunFrames(const Options& options, platform::Engine& engine, const HeadlessRun::AfterFrame& afterFrame,
               InputTape* tape) {
    if (options.frames) {
        for (long frame = 0; frame < *options.frames; ++frame) {
            if (!Step(engine, afterFrame, tape)) {
                return;
            }
        }
        return;
    }
    const platform::Time& time = engine.GetTime();
    // A game that stops its clock (time scale 0) would never reach the end: give up after ten times the
    // asked-for time on the real clock.
    const double giveUp = options.Seconds() * 10.0 + 10.0;
    while (time.GameTime() < options.Seconds() - 1e-9) {
        if (time.UnscaledTime() > giveUp) {
            platform::Log::Warning("Game time stood still; ending the run.");
            return;
        }
        if (!Step(engine, afterFrame, tape)) {
            return;
        }
    }
}

// The bot acts before every frame; with a goal the run lasts until it is met or play stalls, else for the
// time or frames asked.
int RunAutoplay(const Options& options, platform::Engine& engine, const HeadlessRun::AfterFrame& afterFrame,
                InputTape* tape) {
    Bot bot(*options.autoplay, options.levels, options.orders);
    const bool hasGoal = options.levels || options.orders;
    const platform::Time& time = engine.GetTime();
    for (long frame = 0;
         hasGoal || (options.frames ? frame < *options.frames : time.GameTime() < options.Seconds() - 1e-9);
         ++frame) {
        const Bot::State state = bot.BeforeFrame();
        if (state == Bot::State::Done) {
            break;
        }
        if (state == Bot::State::Stalled) {
            platform::Log::Error(bot.StallMessage());
            return kExitStalled;
        }
        if (!Step(engine, afterFrame, tape)) {
            break;
        }
    }
    return kExitOk;
}

} // namespace

int HeadlessRun::Play(const Options& options, platform::Engine& engine, const AfterFrame& afterFrame,
                      InputTape* tape) {
    if (options.autoplay) {
        return RunAutoplay(options, engine, afterFrame, tape);
    }
    RunFrames(options, engine, afterFrame, tape);
    return kExitOk;
}

} // namespace app
