// Tests of TARSEL::Timer: the minutes-and-seconds text, the wrap after an hour, and that the clock runs
// only between ResumeTimer and PauseTimer.
#include "game/util/Timer.h"
#include "game/GameTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using TARSEL::Timer;

namespace {

TEST(TimerFormatTest, MinutesAndSecondsWithTwoDigitsAndNoHours) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 59.99 shows 59. Whole hours drop out: 3675.4 - 3600 leaves
    // 75.4, shown as 01 : 15, and 7322 - 7200 leaves 122, shown as 02 : 02.
    const std::vector<Case> cases = {
        {.seconds = 0.0f, .shown = "00 : 00"},    {.seconds = 0.99f, .shown = "00 : 00"},
        {.seconds = 9.5f, .shown = "00 : 09"},    {.seconds = 59.99f, .shown = "00 : 59"},
        {.seconds = 60.0f, .shown = "01 : 00"},   {.seconds = 75.4f, .shown = "01 : 15"},
        {.seconds = 754.0f, .shown = "12 : 34"},  {.seconds = 3599.5f, .shown = "59 : 59"},
        {.seconds = 3600.0f, .shown = "00 : 00"}, {.seconds = 3675.4f, .shown = "01 : 15"},
        {.seconds = 7322.0f, .shown = "02 : 02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Timer::Format(c.seconds), c.shown) << c.seconds << " s";
    }
}

class TimerTest : public testing_support::SceneFixture {
protected:
    TimerTest() : SceneFixture(3) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // The scene gives the timer no label reference. The text starts as something the timer would
    // never write, so any write to it is noticeable.
    Timer& Load() {
        testing_support::LoadSceneText(engine, "timer.json", R"({"objects": [
            {"name": "Clock", "components": [{"type": "Text", "fields": {"text": "designer text"}},
                                             {"type": "TARSEL.Timer"}]}]})");
        return Get<Timer>("/Clock");
    }
    const std::string& Shown() { return Get<platform::Text>("/Clock").text; }
    // Steps the engine by a fixed time per frame, so the tests do not depend on the real clock.
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(seconds);
        }
    }
};

TEST_F(TimerTest, ItStartsStoppedAndLeavesTheLabelAloneUntilResumed) {
    Timer& timer = Load();
    EXPECT_FALSE(timer.Enabled());
    ASSERT_TRUE(timer.timerText) << "the label on its own object";
    // Two seconds pass while the timer is stopped; neither the label nor gameTimer may move.
    Frames(8, 0.25f);
    EXPECT_EQ(Shown(), "designer text");
    EXPECT_EQ(timer.gameTimer, 0.0f);
    // As a scene button calls it.
    ASSERT_TRUE(platform::TypeRegistry::Invoke(timer, "ResumeTimer", std::nullopt));
    Frames(6, 0.25f);
    // Six quarter seconds add up to 1.5 without rounding, so exact comparison works. The label
    // shows the whole second only.
    EXPECT_EQ(timer.gameTimer, 1.5f);
    EXPECT_EQ(Shown(), "00 : 01");
}

TEST_F(TimerTest, PauseFreezesTheShownValueAndResumeGoesOnFromIt) {
    Timer& timer = Load();
    timer.ResumeTimer();
    // 75.25 s in quarter seconds: exact in binary.
    Frames(301, 0.25f);
    EXPECT_EQ(Shown(), "01 : 15");
    ASSERT_TRUE(platform::TypeRegistry::Invoke(timer, "PauseTimer", std::nullopt));
    // Ten more seconds pass while paused and must not be added, neither now nor on resuming.
    Frames(40, 0.25f);
    EXPECT_EQ(Shown(), "01 : 15");
    EXPECT_EQ(timer.gameTimer, 75.25f);
    timer.ResumeTimer();
    Frames(3, 0.25f);
    // 75.25 plus three quarter seconds: the count goes on from the paused value instead of
    // starting over.
    EXPECT_EQ(timer.gameTimer, 76.0f);
    EXPECT_EQ(Shown(), "01 : 16");
}

TEST_F(TimerTest, ItRunsOnGameTimeAndWrapsAfterAnHour) {
    Timer& timer = Load();
    timer.ResumeTimer();
    // Frames still run at scale 0, but no game time passes in them, so a resumed timer stands
    // still.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(4, 0.25f);
    EXPECT_EQ(timer.gameTimer, 0.0f) << "a stopped game stops the clock";
    engine.GetTime().SetTimeScale(1.0f);
    // Set directly to skip most of the hour. Three frames bring it to 3599.75, still 59 : 59, and
    // the fourth to 3600, where the label starts again at 00 : 00.
    timer.gameTimer = 3599.0f;
    Frames(3, 0.25f);
    EXPECT_EQ(Shown(), "59 : 59");
    Frames(1, 0.25f);
    EXPECT_EQ(Shown(), "00 : 00");
}

} // namespace
