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
        std::string stage, waiting;
        ProgressMark progress;
        bool stalled;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {.name = "standing still",
         .steps = {{0, "cutting", "a", {"cut", {1}}, false},
                   {119.9, "cutting", "a", {"cut", {1}}, false},
                   {120, "cutting", "a", {"cut", {1}}, true}}},
        {.name = "progress resets the clock",
         .steps = {{0, "cutting", "a", {"cut", {1}}, false},
                   {100, "cutting", "a", {"cut", {2}}, false},
                   {219, "cutting", "a", {"cut", {2}}, false},
                   {220, "cutting", "a", {"cut", {2}}, true}}},
        {.name = "a new wait resets the clock",
         .steps = {{0, "entry", "a", ProgressMark("x"), false},
                   {119, "entry", "b", ProgressMark("x"), false},
                   {200, "entry", "b", ProgressMark("x"), false},
                   {239, "entry", "b", ProgressMark("x"), true}}},
        {.name = "a new stage resets the clock",
         .steps = {{0, "entry", "a", ProgressMark("x"), false},
                   {119, "sewing", "a", ProgressMark("x"), false},
                   {238.9, "sewing", "a", ProgressMark("x"), false},
                   {239, "sewing", "a", ProgressMark("x"), true}}},
    };
    for (const Case& c : cases) {
        StallWatchdog watchdog;
        for (const Step& s : c.steps) {
            EXPECT_EQ(watchdog.Observe(s.t, s.stage, s.waiting, s.progress), s.stalled)
                << c.name << " at " << s.t;
        }
    }
}

TEST(StallWatchdogTest, TheMessageNamesTheStageAndTheWait) {
    StallWatchdog watchdog(30.0);
    watchdog.Observe(5.0, "sewing", "the pedal to be pressable", ProgressMark("none"));
    EXPECT_TRUE(watchdog.Observe(35.0, "sewing", "the pedal to be pressable", ProgressMark("none")));
    EXPECT_EQ(
        watchdog.Message(),
        "autoplay: nothing advanced for 30 s of game time at the sewing stage; waiting for the pedal to be "
        "pressable");
    EXPECT_EQ(StallWatchdog::kExitStalled, 4);
}

} // namespace
