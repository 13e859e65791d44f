// Tests of TARSEL::FPSCounter: half-second periods of real time, the frame that ends a period counted in
// it, the time scale ignored, and a long stall.
#include "game/util/FPSCounter.h"
#include "game/GameTypes.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TARSEL::FPSCounter;

namespace {

class FPSCounterTest : public testing_support::SceneFixture {
protected:
    FPSCounterTest() : SceneFixture(3) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    FPSCounter& Load() {
        testing_support::LoadSceneText(engine, "fps.json", R"({"objects": [
            {"name": "Fps", "components": [{"type": "Text", "fields": {"text": "-"}}, {"type": "TARSEL.FPSCounter"}]}]})");
        return Get<FPSCounter>("/Fps");
    }
    const std::string& Shown() { return Get<platform::Text>("/Fps").text; }
};

TEST_F(FPSCounterTest, TheFrameThatEndsAPeriodIsCountedInIt) {
    FPSCounter& counter = Load();
    EXPECT_EQ(counter.m_FpsNextPeriod, 0.5f) << "half a second after the wake, at real time 0";
    EXPECT_TRUE(counter.m_Text);
    struct Step {
        // Real time after the frame, in eighths of a second (frames of 0.125 s are exact).
        int eighths;
        int accumulator;
        int currentFps;
        const char* shown;
    };
    // 0.5 s is not past 0.5 s: the period ends on the fifth frame, which makes five frames: 10 FPS.
    const std::vector<Step> steps = {
        {.eighths = 1, .accumulator = 1, .currentFps = 0, .shown = "-"},
        {.eighths = 2, .accumulator = 2, .currentFps = 0, .shown = "-"},
        {.eighths = 3, .accumulator = 3, .currentFps = 0, .shown = "-"},
        {.eighths = 4, .accumulator = 4, .currentFps = 0, .shown = "-"},
        {.eighths = 5, .accumulator = 0, .currentFps = 10, .shown = "10 FPS"},
        {.eighths = 6, .accumulator = 1, .currentFps = 10, .shown = "10 FPS"},
        {.eighths = 7, .accumulator = 2, .currentFps = 10, .shown = "10 FPS"},
        {.eighths = 8, .accumulator = 3, .currentFps = 10, .shown = "10 FPS"},
        {.eighths = 9, .accumulator = 0, .currentFps = 8, .shown = "8 FPS"},
        {.eighths = 10, .accumulator = 1, .currentFps = 8, .shown = "8 FPS"},
    };
    for (const Step& step : steps) {
        engine.Frame(0.125f);
        EXPECT_EQ(counter.m_FpsAccumulator, step.accumulator) << step.eighths << "/8 s";
        EXPECT_EQ(counter.m_CurrentFps, step.currentFps) << step.eighths << "/8 s";
        EXPECT_EQ(Shown(), step.shown) << step.eighths << "/8 s";
    }
    EXPECT_EQ(counter.m_FpsNextPeriod, 1.5f);
}

TEST_F(FPSCounterTest, ASteadyThirtyFramesASecondReadsAboutThirtyTwiceASecondWhateverTheTimeScale) {
    FPSCounter& counter = Load();
    std::vector<int> updateFrames;
    for (int frame = 1; frame <= 90; ++frame) {
        // The second half of the run is paused: real time goes on.
        engine.GetTime().SetTimeScale(frame > 45 ? 0.0f : 1.0f);
        engine.Frame(1.0f / 30.0f);
        if (counter.m_FpsAccumulator == 0) {
            updateFrames.push_back(frame);
            EXPECT_NEAR(counter.m_CurrentFps, 30, 1) << "frame " << frame;
            EXPECT_EQ(Shown(), std::to_string(counter.m_CurrentFps) + " FPS");
        }
    }
    ASSERT_EQ(updateFrames.size(), 6u) << "three seconds, two readings a second";
    for (std::size_t i = 1; i < updateFrames.size(); ++i) {
        EXPECT_NEAR(updateFrames[i] - updateFrames[i - 1], 15, 1);
    }
}

TEST_F(FPSCounterTest, AfterALongStallThePeriodMovesOnByHalfASecondOnly) {
    FPSCounter& counter = Load();
    struct Step {
        float frame;
        int currentFps;
        float nextPeriod;
    };
    // 0.25 s, then a 2 s stall: the period ends with 2 frames (4 FPS) and the next one ends at 1 s, which
    // is past already, so each following frame ends a period of its own (2 FPS) until the end of the
    // period is ahead of real time again: at 3.625 s it is 4 s, and that period fills normally.
    const std::vector<Step> steps = {
        {.frame = 0.25f, .currentFps = 0, .nextPeriod = 0.5f},
        {.frame = 2.0f, .currentFps = 4, .nextPeriod = 1.0f},
        {.frame = 0.25f, .currentFps = 2, .nextPeriod = 1.5f},
        {.frame = 0.25f, .currentFps = 2, .nextPeriod = 2.0f},
        {.frame = 0.25f, .currentFps = 2, .nextPeriod = 2.5f},
        {.frame = 0.25f, .currentFps = 2, .nextPeriod = 3.0f},
        {.frame = 0.25f, .currentFps = 2, .nextPeriod = 3.5f},
        {.frame = 0.125f, .currentFps = 2, .nextPeriod = 4.0f},
        {.frame = 0.125f, .currentFps = 2, .nextPeriod = 4.0f},
        {.frame = 0.125f, .currentFps = 2, .nextPeriod = 4.0f},
        {.frame = 0.125f, .currentFps = 2, .nextPeriod = 4.0f},
        {.frame = 0.125f, .currentFps = 8, .nextPeriod = 4.5f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine.Frame(steps[i].frame);
        EXPECT_EQ(counter.m_CurrentFps, steps[i].currentFps) << "step " << i;
        EXPECT_EQ(counter.m_FpsNextPeriod, steps[i].nextPeriod) << "step " << i;
    }
}

} // namespace
