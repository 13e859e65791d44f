// Tests of the engine's real time since start-up: stepped by the frames, blind to the time scale and
// not capped like the frame time.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Engine;
using platform::Time;

namespace {

TEST(RealtimeSinceStartupTest, SumsTheRealFrameDurationsWhateverTheTimeScale) {
    Engine engine;
    Time& time = engine.GetTime();
    EXPECT_EQ(time.RealtimeSinceStartup(), 0.0);
    // Both totals are running sums, and each scale is set before the frame it applies to. Game
    // time grows by scale times 0.25, so the steps add 0.25, 0, 0.5 and 0.125 and end at 0.875,
    // while real time grows by 0.25 whatever the scale.
    struct Step {
        float timeScale;
        float frame;
        double realtimeAfter;
        double gameTimeAfter;
    };
    // Quarter seconds keep the sums exact.
    const std::vector<Step> steps = {
        {.timeScale = 1.0f, .frame = 0.25f, .realtimeAfter = 0.25, .gameTimeAfter = 0.25},
        {.timeScale = 0.0f, .frame = 0.25f, .realtimeAfter = 0.50, .gameTimeAfter = 0.25},
        {.timeScale = 2.0f, .frame = 0.25f, .realtimeAfter = 0.75, .gameTimeAfter = 0.75},
        {.timeScale = 0.5f, .frame = 0.25f, .realtimeAfter = 1.00, .gameTimeAfter = 0.875},
    };
    for (const Step& step : steps) {
        time.SetTimeScale(step.timeScale);
        engine.Frame(step.frame);
        EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), step.realtimeAfter) << "scale " << step.timeScale;
        EXPECT_DOUBLE_EQ(time.GameTime(), step.gameTimeAfter) << "scale " << step.timeScale;
    }
}

TEST(RealtimeSinceStartupTest, AStallCountsInFullThoughTheFrameTimeIsCapped) {
    Engine engine;
    Time& time = engine.GetTime();
    engine.Frame(0.25f);
    // Two seconds are over the cap. Real time adds them in full, 0.25 + 2 = 2.25, but the unscaled
    // clock adds only the cap.
    engine.Frame(2.0f);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 2.25);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::kMaximumDeltaTime);
    EXPECT_NEAR(time.UnscaledTime(), 0.25 + Time::kMaximumDeltaTime, 1e-6);
}

TEST(RealtimeSinceStartupTest, HeadlessFramesAdvanceItByTheHeadlessFrameTime) {
    Engine engine;
    Time& time = engine.GetTime();
    time.SetTargetFrameRate(30);
    // Without a duration of its own each frame lasts 1/30 s, so 30 of them make one second. As
    // 1/30 has no exact binary form, the sum is compared with a tolerance.
    engine.RunFrames(30);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.0, 1e-5);
}

} // namespace
