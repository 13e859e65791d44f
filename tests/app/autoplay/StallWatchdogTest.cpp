/*
 * Checks the clock that decides when play has stopped getting anywhere. Each observation hands
 * over a time, a stage, a wait and a progress mark. A change in any of the last three restarts the
 * count, and a stall is reported once all of them have stayed the same for the whole limit.
 * Answers depend on earlier observations, so the steps of a case go to one watchdog in order of
 * time.
 */
#include "app/autoplay/StallWatchdog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using app::ProgressMark;
using app::StallWatchdog;

TEST(StallWatchdogTest, StallsOnlyWhenNothingChangedForTheWholeLimit) {
    struct Step {
        double t;
        std::string stage;
        std::string waiting;
        ProgressMark progress;
        // The answer expected from Observe at this step; in each case only the last step expects a
        // stall.
        bool stalled = false;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    // The limit is 120 s, inclusive, and counts from the last change, not from the last
    // observation. Where progress changes at 100, the step at 219 is 119 s later and passes, while
    // 220 is 120 s later and stalls. A wait or stage that changes at 119 stalls at 239 in the same
    // way.
    const std::vector<Case> cases = {
        {.name = "standing still",
         .steps =
             {{.t = 0, .stage = "cutting", .waiting = "a", .progress = {"cut", {1}}},
              {.t = 119.9, .stage = "cutting", .waiting = "a", .progress = {"cut", {1}}},
              {.t = 120, .stage = "cutting", .waiting = "a", .progress = {"cut", {1}}, .stalled = true}}},
        {.name = "progress resets the clock",
         .steps =
             {{.t = 0, .stage = "cutting", .waiting = "a", .progress = {"cut", {1}}},
              {.t = 100, .stage = "cutting", .waiting = "a", .progress = {"cut", {2}}},
              {.t = 219, .stage = "cutting", .waiting = "a", .progress = {"cut", {2}}},
              {.t = 220, .stage = "cutting", .waiting = "a", .progress = {"cut", {2}}, .stalled = true}}},
        {.name = "a new wait resets the clock",
         .steps =
             {{.t = 0, .stage = "entry", .waiting = "a", .progress = ProgressMark("x")},
              {.t = 119, .stage = "entry", .waiting = "b", .progress = ProgressMark("x")},
              {.t = 200, .stage = "entry", .waiting = "b", .progress = ProgressMark("x")},
              {.t = 239, .stage = "entry", .waiting = "b", .progress = ProgressMark("x"), .stalled = true}}},
        {.name = "a new stage resets the clock",
         .steps =
             {{.t = 0, .stage = "entry", .waiting = "a", .progress = ProgressMark("x")},
              {.t = 119, .stage = "sewing", .waiting = "a", .progress = ProgressMark("x")},
              {.t = 238.9, .stage = "sewing", .waiting = "a", .progress = ProgressMark("x")},
              {.t = 239, .stage = "sewing", .waiting = "a", .progress = ProgressMark("x"), .stalled = true}}},
    };
    for (const Case& c : cases) {
        // A new one for each case, since the clock and the values last seen carry over from one
        // Observe to the next.
        StallWatchdog watchdog;
        for (const Step& s : c.steps) {
            EXPECT_EQ(watchdog.Observe(s.t, s.stage, s.waiting, s.progress), s.stalled)
                << c.name << " at " << s.t;
        }
    }
}

TEST(StallWatchdogTest, TheMessageNamesTheStageAndTheWait) {
    // A limit other than the default, which the message must repeat. First seen at 5 and unchanged
    // at 35, the stage has stood still for exactly 30 s.
    StallWatchdog watchdog(30.0);
    // The first observation only starts the clock, so its answer is not looked at.
    watchdog.Observe(5.0, "sewing", "the pedal to be pressable", ProgressMark("none"));
    EXPECT_TRUE(watchdog.Observe(35.0, "sewing", "the pedal to be pressable", ProgressMark("none")));
    EXPECT_EQ(
        watchdog.Message(),
        "autoplay: nothing advanced for 30 s of game time at the sewing stage; waiting for the pedal to be "
        "pressable");
    // Written out as a number so that changing the constant fails here.
    EXPECT_EQ(StallWatchdog::kExitStalled, 4);
}

} // namespace
