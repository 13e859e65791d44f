/*
 * Feeds literal session text to SessionFile::Parse and checks both what a good session becomes and
 * how a bad one is refused. The text is one JSON object per line: a header first, then input lines
 * that carry a frame number. Each test goes through the local Parse helper, which fixes the file
 * name to s.jsonl, so the expected messages open with that name and a line number. Texts that
 * should get past the first line start with kHeader.
 */
#include "app/replay/SessionFile.h"

#include "app/Version.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using app::SessionFile;
using platform::Input;

namespace {

const std::string kHeader = R"({"kind":"session","version":")" + std::string(app::kVersion) +
                            R"(","seed":7,"width":1080,"height":1920})";

// The stream dies when this returns, while the tests go on reading the session, so the result must
// not refer back to the stream. The name given here is no real file; it only shows up in the
// messages.
std::optional<SessionFile> Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return SessionFile::Parse(in, "s.jsonl", error);
}

TEST(SessionFileTest, ReadsEveryKindOfLineIntoItsFrame) {
    std::string error;
    // Lines with the same frame number are gathered into one entry. The two lines of frame 3
    // become one press and one pair of axes, and the six lines of frame 4 become four single
    // values and two actions. The blank line before the end line must be skipped, not refused.
    const auto session = Parse(kHeader + "\n" + R"({"frame":3,"kind":"press","x":540,"y":422.5}
{"frame":3,"kind":"axes","horizontal":0.25,"vertical":-1}
{"frame":4,"kind":"screen","width":540,"height":960}
{"frame":4,"kind":"focus","focused":false}
{"frame":4,"kind":"iconify","iconified":true}
{"frame":4,"kind":"time","seconds":0.05}
{"frame":4,"kind":"move","x":-10,"y":2000}
{"frame":4,"kind":"release","x":1,"y":2}

{"frame":9,"kind":"end"}
)",
                               error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->Header().version, app::kVersion);
    EXPECT_EQ(session->Header().seed, 7u);
    EXPECT_EQ(session->Header().screen, glm::ivec2(1080, 1920));
    // The header may leave the scene out, and that reads as empty text.
    EXPECT_EQ(session->Header().scene, "");
    EXPECT_EQ(session->EndFrame(), 9);
    // Frames 3, 4 and 9 have lines, so there are three entries; the frames in between get none.
    ASSERT_EQ(session->Frames().size(), 3u) << "one entry per frame, the end's included";
    const app::FrameInput& third = session->Frames()[0];
    EXPECT_EQ(third.frame, 3);
    ASSERT_EQ(third.actions.size(), 1u);
    EXPECT_EQ(third.actions[0].kind, Input::ActionKind::Press);
    EXPECT_EQ(third.actions[0].position, glm::vec2(540.0f, 422.5f));
    EXPECT_EQ(third.axes, glm::vec2(0.25f, -1.0f));
    // Frame 3 has no time, focus or screen line, so these stay unset and do not take a default
    // that a replay could mistake for a recorded value.
    EXPECT_FALSE(third.seconds || third.focused || third.screen);
    const app::FrameInput& fourth = session->Frames()[1];
    EXPECT_EQ(fourth.screen, glm::ivec2(540, 960));
    EXPECT_EQ(fourth.focused, false);
    EXPECT_EQ(fourth.iconified, true);
    EXPECT_EQ(fourth.seconds, 0.05f);
    // Of the six lines of frame 4 only the move and the release are actions, kept in the order
    // they were written.
    ASSERT_EQ(fourth.actions.size(), 2u);
    EXPECT_EQ(fourth.actions[0].kind, Input::ActionKind::Move);
    EXPECT_EQ(fourth.actions[1].kind, Input::ActionKind::Release);
    EXPECT_EQ(fourth.actions[0].position, glm::vec2(-10.0f, 2000.0f)) << "a drag may leave the screen";
}

// Without an end line the end is the last frame that has a line, here 5. A header alone is still a
// valid session, with end frame 0 and no entries.
TEST(SessionFileTest, WithoutAnEndLineTheLastLineEndsTheSession) {
    std::string error;
    const auto session = Parse(kHeader + "\n" + R"({"frame":5,"kind":"press","x":1,"y":1})" + "\n", error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->EndFrame(), 5);
    const auto empty = Parse(kHeader + "\n", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->EndFrame(), 0);
    EXPECT_TRUE(empty->Frames().empty());
}

TEST(SessionFileTest, ABadLineIsOneMessageNamingTheFileAndTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string press = R"({"frame":5,"kind":"press","x":1,"y":1})";
    // Some cases sit close together on purpose. A frame 4 after a frame 5 is refused, while equal
    // frames are fine, as the first test shows. The number 1e30 can be read and fails the range
    // check, but 1e400 is beyond a double and counts as not JSON. The 5000 spaces would be
    // harmless blanks to a JSON reader, so only the limit on a line's length can refuse that line.
    const Case cases[] = {
        {.text = "", .message = "s.jsonl line 1: no session header: the file is empty"},
        {.text = press,
         .message = R"(s.jsonl line 1: the first line is not a session header ({"kind":"session",...}))"},
        {.text = R"({"kind":"session","version":"0.0.1","seed":7,"width":1080,"height":1920})",
         .message = "s.jsonl line 1: recorded by hemline 0.0.1, and this is " + std::string(app::kVersion) +
                    ": a session replays only on the version that recorded it"},
        {.text = R"({"kind":"session","version":")" + std::string(app::kVersion) +
                 R"(","seed":-1,"width":1080,"height":1920})",
         .message = "s.jsonl line 1: 'seed' expects a whole number from 0 to 4294967295, got -1"},
        {.text =
             R"({"kind":"session","version":")" + std::string(app::kVersion) + R"(","seed":7,"width":1080})",
         .message = "s.jsonl line 1: no 'height'"},
        {.text = kHeader + "\n" + press + "\n{\"frame\":6,", .message = "s.jsonl line 3: not JSON ("},
        {.text = kHeader + "\n[1,2]", .message = "s.jsonl line 2: not a JSON object"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"jump"})",
         .message =
             "s.jsonl line 2: unknown kind 'jump' (a session has press, move, release, focus, iconify, "
             "time, screen, axes and end)"},
        {.text = kHeader + "\n" + R"({"frame":5})", .message = "s.jsonl line 2: no 'kind' (a string)"},
        {.text = kHeader + "\n" + R"({"kind":"press","x":1,"y":1})", .message = "s.jsonl line 2: no 'frame'"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"press","x":1})", .message = "s.jsonl line 2: no 'y'"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"press","x":1,"y":1,"z":0})",
         .message = "s.jsonl line 2: unknown field 'z' in a press line"},
        {.text = kHeader + "\n" + press + "\n" + R"({"frame":4,"kind":"release","x":1,"y":1})",
         .message = "s.jsonl line 3: frame 4 comes after frame 5: lines go in the order of their frames"},
        {.text = kHeader + "\n" + R"({"frame":0,"kind":"press","x":1,"y":1})",
         .message = "s.jsonl line 2: 'frame' expects a whole number from 1 to 1000000000, got 0"},
        {.text = kHeader + "\n" + R"({"frame":99999999999,"kind":"press","x":1,"y":1})",
         .message = "s.jsonl line 2: 'frame' expects a whole number from 1 to 1000000000, got 99999999999"},
        {.text = kHeader + "\n" + R"({"frame":2.5,"kind":"press","x":1,"y":1})",
         .message = "s.jsonl line 2: 'frame' expects a whole number from 1 to 1000000000, got 2.5"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"press","x":1e30,"y":1})",
         .message = "s.jsonl line 2: 'x' expects a number from -100000.0 to 100000.0, got 1e+30"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"press","x":"left","y":1})",
         .message = "s.jsonl line 2: 'x' expects a number from -100000.0 to 100000.0, got \"left\""},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"press","x":1e400,"y":1})",
         .message = "s.jsonl line 2: not JSON ("},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"time","seconds":-0.1})",
         .message = "s.jsonl line 2: 'seconds' expects a frame's duration from 0, got -0.1"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"focus","focused":1})",
         .message = "s.jsonl line 2: 'focused' expects true or false, got 1"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"screen","width":5,"height":960})",
         .message = "s.jsonl line 2: 'width' expects a whole number from 16 to 4096, got 5"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"axes","horizontal":2,"vertical":0})",
         .message = "s.jsonl line 2: 'horizontal' expects a number from -1.0 to 1.0, got 2"},
        {.text = kHeader + "\n" + R"({"frame":5,"kind":"end"})" + "\n" + press,
         .message = "s.jsonl line 3: a line after the session's end"},
        {.text = kHeader + "\n" + kHeader,
         .message = "s.jsonl line 2: unknown kind 'session' (a session has "
                    "press, move, release, focus, iconify, time, screen, "
                    "axes and end)"},
        {.text = kHeader + "\n" + std::string(5000, ' ') + press,
         .message = "s.jsonl line 2: longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.message;
        // Only the start is compared, because after "not JSON (" comes a detail the table does not
        // spell out. An error shorter than the expected text still fails, since substr then gives
        // the whole shorter string.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text;
        // Checked on the whole error, so the part the table does not spell out must keep to one
        // line as well.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

} // namespace
