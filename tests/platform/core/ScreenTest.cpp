// Tests of the screen size: each engine has its own, starting at the default, and with none running the
// default is read.
#include "platform/core/Screen.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

using platform::Screen;

namespace {

TEST(ScreenTest, EachEngineHasItsOwnSizeAndNoneReadsTheDefault) {
    const glm::vec2 standard(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EXPECT_EQ(Screen::Size(), standard);
    platform::Engine outer;
    // Goes to the engine that is running now; the size is read again after the inner engine is
    // gone.
    Screen::SetSize(720, 1280);
    {
        // The block ends the inner engine's life, and the outer engine answers again from then on.
        platform::Engine inner;
        EXPECT_EQ(Screen::Size(), standard) << "a new engine starts at the default";
        Screen::SetSize(1440, 2560);
        EXPECT_EQ(Screen::Width(), 1440);
    }
    EXPECT_EQ(Screen::Size(), glm::vec2(720.0f, 1280.0f)) << "the inner engine's size went with it";
    EXPECT_EQ(Screen::Height(), 1280);
}

TEST(ScreenTest, ASizeThatCanNotBeKeptIsRefusedWithAWarning) {
    platform::LogCapture log;
    // No engine has been built yet, so there is nothing to hold the size and the call only warns.
    Screen::SetSize(800, 600);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << "no engine runs to take it";
    platform::Engine engine;
    Screen::SetSize(800, 600);
    // The second refusal: the size stays at 800 by 600 and the warnings, counted from the start of
    // the test, reach two.
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Size(), glm::vec2(800.0f, 600.0f)) << "a minimised window keeps the last size";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}

} // namespace
