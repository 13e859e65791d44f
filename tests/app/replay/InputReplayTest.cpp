/*
 * Feeds hand-written session lines to a replay and checks what the engine's pointer, clock and
 * screen show after each frame. Before a frame the replay applies that frame's lines and gives the
 * duration to run it with; after the frame it is told that the frame is over. Frames count from 1,
 * so the n-th call of the fixture's helper plays the lines marked with frame n.
 */
#include "app/replay/InputReplay.h"

#include "app/Version.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class InputReplayTest : public ::testing::Test {
protected:
    platform::Engine engine{0};

    // Puts a header before `lines` that carries the running app's own version and the seed the
    // fixture's engine is built with, so a case writes only its frames.
    static app::SessionFile Session(const std::string& lines) {
        std::istringstream in(R"({"kind":"session","version":")" + std::string(app::kVersion) +
                              R"(","seed":0,"width":1080,"height":1920})" + "\n" + lines);
        std::string error;
        std::optional<app::SessionFile> session = app::SessionFile::Parse(in, "s.jsonl", error);
        EXPECT_TRUE(session) << error;
        // A function that returns a value can not use ASSERT_TRUE, so a failed parse is reported
        // above and an empty session stands in for the missing one.
        return session.value_or(app::SessionFile{});
    }

    // One frame as a run plays it, with the replay around it.
    void Frame(app::InputReplay& replay) {
        // The headless time is what the replay is offered; a recorded time takes its place, as
        // 0.25 does in frame 2 of the focus test.
        engine.Frame(replay.BeforeFrame(engine.GetTime().HeadlessFrameTime()));
        replay.AfterFrame();
    }
};

TEST_F(InputReplayTest, ThePointerActsAtTheRecordedFrames) {
    // Frame 4 holds a move and a release at different points; the pointer must end at the later
    // one, (120, 220).
    app::InputReplay replay(Session(R"({"frame":2,"kind":"press","x":100,"y":200}
{"frame":4,"kind":"move","x":110,"y":210}
{"frame":4,"kind":"release","x":120,"y":220}
)"),
                            engine);
    const platform::Input& input = engine.GetInput();
    Frame(replay);
    EXPECT_FALSE(input.GetMouseButton(0));
    Frame(replay);
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "pressed in frame 2";
    EXPECT_EQ(input.MousePosition(), glm::vec3(100.0f, 200.0f, 0.0f));
    Frame(replay);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    Frame(replay);
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "released in frame 4";
    EXPECT_EQ(input.MousePosition(), glm::vec3(120.0f, 220.0f, 0.0f));
}

TEST_F(InputReplayTest, FocusScreenAndFrameTimesAreTheRecordedOnes) {
    // Focus is away in frames 2 and 3, so game time grows only in frames 1 and 4 and ends at two
    // headless frames, although frame 2 lasts 0.25 s.
    app::InputReplay replay(Session(R"({"frame":2,"kind":"focus","focused":false}
{"frame":2,"kind":"time","seconds":0.25}
{"frame":3,"kind":"screen","width":540,"height":960}
{"frame":4,"kind":"focus","focused":true}
)"),
                            engine);
    const platform::Time& time = engine.GetTime();
    const float headless = time.HeadlessFrameTime();
    Frame(replay);
    EXPECT_FLOAT_EQ(static_cast<float>(time.GameTime()), headless);
    Frame(replay);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f) << "the recorded duration";
    EXPECT_FLOAT_EQ(static_cast<float>(time.GameTime()), headless) << "away, the clock stands";
    EXPECT_FALSE(replay.Focus().focused);
    Frame(replay);
    EXPECT_EQ(platform::Screen::Size(), glm::vec2(540.0f, 960.0f));
    Frame(replay);
    EXPECT_TRUE(replay.Focus().focused);
    EXPECT_FLOAT_EQ(static_cast<float>(time.GameTime()), 2.0f * headless) << "back, it runs again";
}

TEST_F(InputReplayTest, TouchPadAxesOtherThanRecordedAreSaidOnce) {
    platform::LogCapture log;
    // Nothing touches the pad here, so it reads (0, 0): frame 1 agrees, while frames 2 and 3 both
    // differ and must still give one warning, the one naming frame 2.
    app::InputReplay replay(Session(R"({"frame":1,"kind":"axes","horizontal":0,"vertical":0}
{"frame":2,"kind":"axes","horizontal":0.5,"vertical":0}
{"frame":3,"kind":"axes","horizontal":0.75,"vertical":0}
)"),
                            engine);
    Frame(replay);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "the axes read as recorded";
    Frame(replay);
    Frame(replay);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "The replay went another way than the recording at frame 2: the touch pad reads "
                             "(0, 0), the recording (0.5, 0)."));
}

} // namespace
