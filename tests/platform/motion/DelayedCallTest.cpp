/*
 * Schedules callbacks with DelayedCall::After and checks, through counters and event lists, in
 * which frame they run or that they never do. The fixture fixes the frame length, so a delay turns
 * into a known number of frames, and time passes only when a test runs frames. Calls are made from
 * the test body, from a component's Update and from inside another call, because the place decides
 * both the first tick that counts and the owner whose end cancels the call.
 */
#include "platform/motion/DelayedCall.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/motion/DelayedCallQueue.h"
#include "support/Probe.h"

#include <algorithm>
#include <gtest/gtest.h>

using platform::DelayedCall;
using platform::Engine;

namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    Engine engine;
    DelayedCallTest() { engine.GetTime().SetTargetFrameRate(20); } // 0.05 s frames
};

TEST_F(DelayedCallTest, RunsOnceInTheFrameItsDelayEnds) {
    struct Case {
        float delay;
        int framesBefore; // frames that pass without the call
    };
    // A call runs in the first frame whose summed time reaches the delay, so framesBefore is the
    // delay over 0.05, rounded up, less one: 0.07 needs two frames and 1.2 needs 24. Delays such
    // as 0.4 and 1.2 have no exact float value, so they also show that rounding does not shift the
    // frame.
    for (const Case& c : {Case{.delay = 0.5f, .framesBefore = 9}, Case{.delay = 0.05f, .framesBefore = 0},
                          Case{.delay = 0.4f, .framesBefore = 7}, Case{.delay = 1.2f, .framesBefore = 23},
                          Case{.delay = 0.07f, .framesBefore = 1}}) {
        int runs = 0;
        DelayedCall::After(c.delay, [&runs] { ++runs; });
        engine.RunFrames(c.framesBefore);
        EXPECT_EQ(runs, 0) << c.delay;
        engine.Frame();
        EXPECT_EQ(runs, 1) << c.delay;
        // 30 frames are 1.5 s, longer than the longest delay here, so a call that repeated would
        // show up.
        engine.RunFrames(30);
        EXPECT_EQ(runs, 1) << c.delay << " runs only once";
    }
}

TEST_F(DelayedCallTest, ZeroDelayRunsAtTheNextTickNeverAtOnce) {
    std::vector<std::string> order;
    DelayedCall::After(0.0f, [&] {
        order.emplace_back("first");
        DelayedCall::After(0.0f, [&] { order.emplace_back("made in a tick"); });
        EXPECT_EQ(order.size(), 1u) << "not at once";
    });
    EXPECT_TRUE(order.empty());
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"})) << "a call made during a tick waits for the next";
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "made in a tick"}));
}

TEST_F(DelayedCallTest, ZeroDelayFromUpdateRunsInTheNextFramesTick) {
    auto events = std::make_shared<testing_support::Events>();
    auto& probe = engine.ActiveScene().CreateObject("A").AddComponent<testing_support::Probe>(events, "a");
    bool made = false;
    probe.onUpdate = [&] {
        // Update runs every frame; without the flag the second frame would schedule another call.
        if (!made) {
            made = true;
            DelayedCall::After(0.0f, [events] { events->push_back("call"); });
        }
    };
    engine.Frame();
    EXPECT_EQ(std::count(events->begin(), events->end(), "call"), 0)
        << "the frame that made it does not count";
    engine.Frame();
    // An assertion that stops the test, because size() - 2 below would wrap around on a shorter
    // list.
    ASSERT_GE(events->size(), 2u);
    EXPECT_EQ(events->back(), "call");
    EXPECT_EQ((*events)[events->size() - 2], "a.Update") << "in the tick after the second frame's updates";
}

TEST_F(DelayedCallTest, CountsGameTimeSoTimeScaleZeroHoldsIt) {
    int runs = 0;
    DelayedCall::After(0.1f, [&runs] { ++runs; });
    // Set before the first frame, so the 100 frames add no game time. Two frames at scale 1 then
    // supply the whole 0.1 s.
    engine.GetTime().SetTimeScale(0.0f);
    engine.RunFrames(100);
    EXPECT_EQ(runs, 0);
    engine.GetTime().SetTimeScale(1.0f);
    engine.RunFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, KilledCallsDoNotRun) {
    int runs = 0;
    DelayedCall call = DelayedCall::After(0.1f, [&runs] { ++runs; });
    EXPECT_TRUE(call.IsPending());
    call.Kill();
    EXPECT_FALSE(call.IsPending());
    engine.RunFrames(5);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, ACallMadeByAComponentDiesWithIt) {
    auto events = std::make_shared<testing_support::Events>();
    platform::GameObject& object = engine.ActiveScene().CreateObject("A");
    auto& probe = object.AddComponent<testing_support::Probe>(events, "a");
    int runs = 0;
    int madeBy = 0;
    probe.onUpdate = [&] {
        // Only the first Update schedules. No owner is passed, so the call has to be tied to the
        // component whose Update is running.
        if (madeBy++ == 0) {
            // Captures the component as game code does: must never run once it is gone.
            DelayedCall::After(0.2f, [&runs, &probe] {
                ++runs;
                (void)probe.GetGameObject();
            });
        }
    };
    engine.Frame();
    object.Destroy();
    engine.RunFrames(10);
    EXPECT_EQ(runs, 0);
    // The queue must have dropped the call, not merely skipped it when its time came.
    EXPECT_EQ(platform::DelayedCallQueue::Of(engine.ActiveScene()).PendingCount(), 0);
}

TEST_F(DelayedCallTest, ACallNamingItsOwnerDiesWithTheOwnerWhoeverMadeIt) {
    auto events = std::make_shared<testing_support::Events>();
    auto& caller =
        engine.ActiveScene().CreateObject("Caller").AddComponent<testing_support::Probe>(events, "c");
    platform::GameObject& calleeObject = engine.ActiveScene().CreateObject("Callee");
    auto& callee = calleeObject.AddComponent<testing_support::Probe>(events, "callee");
    int runs = 0;
    bool scheduled = false;
    // The caller's Update asks the callee to schedule work on itself, as one manager asks another.
    caller.onUpdate = [&] {
        if (!scheduled) {
            scheduled = true;
            // The owner argument takes precedence over the running component. Without it the call
            // would belong to the caller, which stays alive, and would run with a reference to a
            // destroyed callee.
            DelayedCall::After(callee, 0.2f, [&runs, &callee] {
                ++runs;
                (void)callee.GetGameObject();
            });
        }
    };
    engine.Frame();
    calleeObject.Destroy();
    engine.RunFrames(10);
    EXPECT_EQ(runs, 0) << "owned by the callee, not by the caller that was running";
}

TEST_F(DelayedCallTest, AThrowingCallIsLoggedAndOthersStillRun) {
    platform::LogCapture log;
    int runs = 0;
    // Scheduled ahead of the counting call, so the count shows that the same tick carries on after
    // the exception.
    DelayedCall::After(0.0f, [] { throw std::runtime_error("bad call"); });
    DelayedCall::After(0.0f, [&runs] { ++runs; });
    engine.Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Delayed call: bad call"));
}

} // namespace
