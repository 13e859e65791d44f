/*
 * Checks how the engine's clock turns frame durations into game time, unscaled time and fixed
 * steps. A frame's duration is given to Frame or, when left out, is one over the target frame
 * rate; it is capped, then multiplied by the time scale to give game time. The fixed steps are
 * counted by a component in the scene, which reads the same clock as game code does.
 */
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

using platform::Engine;
using platform::Time;

namespace {

// Counts its fixed steps and sums the frame times it sees.
class Clockwatcher : public platform::Component {
public:
    int fixedSteps = 0;
    float fixedDeltaSeen = 0.0f;
    double gameTimeSeen = 0.0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        // During a fixed step the clock reports the length of the step instead of that of the
        // frame, which is why the test expects 0.02 here at each frame rate.
        fixedDeltaSeen = Time::Main().DeltaTime();
    }
    void Update() override { gameTimeSeen += Time::Main().DeltaTime(); }
};

TEST(TimeTest, HeadlessFramesLastOneOverTheTargetFrameRate) {
    Engine engine;
    Time& time = engine.GetTime();
    EXPECT_FLOAT_EQ(time.HeadlessFrameTime(), 1.0f / 60.0f) << "the platform default";
    time.SetTargetFrameRate(90);
    time.SetVSyncCount(0);
    engine.Frame();
    EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 90.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 90.0f);
    EXPECT_EQ(time.FrameCount(), 1);
    EXPECT_EQ(time.VSyncCount(), 0);
    // With the frame above this makes 90 frames of 1/90 s, one second in all.
    engine.RunFrames(89);
    EXPECT_NEAR(time.GameTime(), 1.0, 1e-5);
}

TEST(TimeTest, TimeScaleSlowsAndStopsGameTimeButNotUnscaledTime) {
    Engine engine;
    Time& time = engine.GetTime();
    time.SetTimeScale(0.5f);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    time.SetTimeScale(0.0f);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_NEAR(time.GameTime(), 0.05, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), 0.2, 1e-6);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 0.2, 1e-6);
}

TEST(TimeTest, NegativeTimeScaleIsRefused) {
    Engine engine;
    platform::LogCapture log;
    engine.GetTime().SetTimeScale(-1.0f);
    // The scale ends at 0 and does not stay at its former value, so a refused scale stops game
    // time.
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST(TimeTest, AStallIsCappedSoTheGameDoesNotJump) {
    Engine engine;
    engine.Frame(5.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), Time::kMaximumDeltaTime);
}

TEST(TimeTest, FixedStepsFollowGameTimeInSteps) {
    struct Case {
        float timeScale;
        int frameRate;
        int expectedSteps; // over one second of real time
    };
    // One second of real time holds scale / 0.02 steps: 50 at scale 1, 25 at 0.5, 100 at 2. At 30
    // frames a second a frame lasts 0.033 s, more than one step, so the remainder must carry over
    // for the count to come to 50.
    for (const Case& c : {Case{.timeScale = 1.0f, .frameRate = 90, .expectedSteps = 50},
                          Case{.timeScale = 1.0f, .frameRate = 30, .expectedSteps = 50},
                          Case{.timeScale = 0.5f, .frameRate = 90, .expectedSteps = 25},
                          Case{.timeScale = 0.0f, .frameRate = 90, .expectedSteps = 0},
                          Case{.timeScale = 2.0f, .frameRate = 60, .expectedSteps = 100}}) {
        Engine engine;
        auto& watcher = engine.ActiveScene().CreateObject("Watcher").AddComponent<Clockwatcher>();
        engine.GetTime().SetTargetFrameRate(c.frameRate);
        engine.GetTime().SetTimeScale(c.timeScale);
        // As many frames as the rate per second, so each case covers one real second.
        engine.RunFrames(c.frameRate);
        EXPECT_EQ(watcher.fixedSteps, c.expectedSteps) << "scale " << c.timeScale << " at " << c.frameRate;
        // At scale 0 no step runs, and the value seen stays at its initial 0.
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(watcher.fixedDeltaSeen, 0.02f) << "a fixed step reports the fixed step";
        }
        // The frame times seen over one real second add up to the scale itself.
        EXPECT_NEAR(watcher.gameTimeSeen, c.timeScale, 1e-4);
    }
}

} // namespace
