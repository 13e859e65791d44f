// Tests of PerformanceCounter: its text, the smoothing of the frame time on real time, and the game-time
// line.
#include "game/util/PerformanceCounter.h"
#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The read-out is checked at two levels: Format alone, as a function of two values in seconds, and
// then the component running in a loaded scene, where engine frames advance the time and the text
// is read back from the label. The running test compares the label with Format's own result, so it
// relies on the table here for the exact layout.
TEST(PerformanceCounterFormatTest, FrameTimeRateAndTimeAsTheReadOutShowsThem) {
    struct Case {
        float deltaTime;
        float gameTimer;
        const char* shown;
    };
    // In the first case 0.0167 × 1000 gives 16.7 ms, 1 / 0.0167 = 59.88 shows as 60, and 5.2 is
    // padded to 05.20.
    const std::vector<Case> cases = {
        {.deltaTime = 0.0167f, .gameTimer = 5.2f, .shown = "16.7 ms (60 fps \nTime: 05.20)"},
        // 1 / 0.03 = 33.33; 0.03 s is 30.0 ms.
        {.deltaTime = 0.03f, .gameTimer = 0.0f, .shown = "30.0 ms (33 fps \nTime: 00.00)"},
        // 1 / 0.008 = 125; minutes are not split off.
        {.deltaTime = 0.008f, .gameTimer = 125.456f, .shown = "8.0 ms (125 fps \nTime: 125.46)"},
        // Halves round away from zero: 1 / 2 s = 0.5 fps shows as 1, 0.125 s as 00.13, 9.875 s as 09.88.
        {.deltaTime = 2.0f, .gameTimer = 0.125f, .shown = "2000.0 ms (1 fps \nTime: 00.13)"},
        {.deltaTime = 0.25f, .gameTimer = 9.875f, .shown = "250.0 ms (4 fps \nTime: 09.88)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PerformanceCounter::Format(c.deltaTime, c.gameTimer), c.shown) << c.deltaTime;
    }
    // Zero is the smoothed time before the first frame; the rate is then a floating-point division
    // by zero, which must print as inf.
    EXPECT_EQ(PerformanceCounter::Format(0.0f, 0.0f), "0.0 ms (inf fps \nTime: 00.00)");
}

class PerformanceCounterTest : public testing_support::SceneFixture {
protected:
    PerformanceCounterTest() : SceneFixture(3) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // Without the label the whole "fields" key is left out, so the reference stays unset although
    // the Label object still exists in the scene.
    PerformanceCounter& Load(bool withLabel = true) {
        const std::string label = withLabel ? R"(, "fields": {"frameRateText": "/Label"})" : "";
        testing_support::LoadSceneText(engine, "performance.json",
                                       R"({"objects": [
            {"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Counter", "components": [{"type": "PerformanceCounter")" +
                                           label + "}]}]}");
        return Get<PerformanceCounter>("/Counter");
    }
    const std::string& Shown() { return Get<platform::Text>("/Label").text; }
};

TEST_F(PerformanceCounterTest, TheFrameTimeIsSmoothedOnRealTimeAndTheClockOnGameTime) {
    PerformanceCounter& counter = Load();
    // Half speed separates the two clocks: each frame adds 0.25 s of real time but 0.125 s of game
    // time.
    engine.GetTime().SetTimeScale(0.5f);
    // Each frame: smoothed += (0.25 - smoothed) / 10, so after n frames 0.25 × (1 − 0.9^n).
    double expected = 0.0;
    for (int frame = 1; frame <= 20; ++frame) {
        engine.Frame(0.25f);
        // The first frames give 0.025, then 0.0475; the sum is kept in double, and the tolerance
        // absorbs the component's float rounding.
        expected += (0.25 - expected) * 0.1;
        EXPECT_NEAR(counter.deltaTime, expected, 1e-6) << "frame " << frame;
    }
    // The closed form checks the result independently of the step-by-step sum above.
    EXPECT_NEAR(counter.deltaTime, 0.25 * (1.0 - std::pow(0.9, 20)), 1e-6);
    EXPECT_FLOAT_EQ(counter.gameTimer, 2.5f) << "20 frames of 0.25 s at half speed";
    // Equality with the current fields requires the text to be built after both are updated;
    // otherwise it would lag a frame behind.
    EXPECT_EQ(Shown(), PerformanceCounter::Format(counter.deltaTime, counter.gameTimer));
    // 0.25 × (1 − 0.9^20) = 0.21962 s: 219.6 ms, 1 / 0.21962 = 4.55 fps.
    EXPECT_EQ(Shown(), "219.6 ms (5 fps \nTime: 02.50)");
}

TEST_F(PerformanceCounterTest, WithoutItsLabelEachFrameLogsTheMissingReference) {
    Load(false);
    // Created after the load, so that the count covers the frame alone.
    platform::LogCapture log;
    engine.Frame(0.25f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

} // namespace
