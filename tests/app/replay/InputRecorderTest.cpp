/*
 * Runs an engine with a recorder around each frame, then reads the written session file back and
 * compares it with what was fed in. Pointer calls made between frames belong to the next frame
 * played, while the frame time and window focus are handed over with the frame itself. A second
 * case checks that opening a path in a folder that does not exist yields no recorder and an error
 * text.
 */
#include "app/replay/InputRecorder.h"

#include "app/Version.h"
#include "app/replay/SessionFile.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using platform::Input;

namespace {

class InputRecorderTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-record"};
    // Built from `temp`, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string path = temp.Path() + "/session.jsonl";
    platform::Engine engine{3};

    // One frame as a run plays it, with the recorder around it.
    void Frame(app::InputRecorder& recorder, float seconds, app::WindowFocus focus = {}) {
        recorder.BeforeFrame(engine, seconds, focus);
        engine.Frame(seconds);
        recorder.AfterFrame(engine);
    }
};

TEST_F(InputRecorderTest, WhatTheEngineTookInReadsBackAtItsFrames) {
    std::string error;
    std::unique_ptr<app::InputRecorder> recorder = app::InputRecorder::Open(path, error);
    ASSERT_TRUE(recorder) << error;
    recorder->Start(
        {.version = std::string(app::kVersion), .seed = 3, .screen = {1080, 1920}, .scene = "a.json"});
    const float headless = engine.GetTime().HeadlessFrameTime();
    Input& input = engine.GetInput();
    input.Press({10.5f, 20.25f});
    // Frame 1 takes in the press queued above; the next call plays frame 2 with no input, which
    // leaves a gap in the numbering read back.
    Frame(*recorder, headless);
    Frame(*recorder, headless);
    input.MoveTo({11.0f, 1e-3f});
    input.Release({12.0f, 30.0f});
    // Frame 3 differs from the headless run twice over, in its duration and in its focus, so both
    // must come back beside the move and the release.
    Frame(*recorder, 0.05f, {.focused = false, .iconified = false});
    Frame(*recorder, headless, {.focused = false, .iconified = true});
    recorder->Finish(engine);
    // Destroys the recorder before the same path is opened for reading.
    recorder.reset();

    const std::optional<app::SessionFile> session = app::SessionFile::Read(path, error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->Header().seed, 3u);
    EXPECT_EQ(session->Header().scene, "a.json");
    EXPECT_EQ(session->EndFrame(), 4);
    const std::vector<app::FrameInput>& frames = session->Frames();
    // An assertion that stops the test, because the checks below index entries 0 to 2.
    ASSERT_EQ(frames.size(), 3u) << "frame 2 took nothing in, and the end shares frame 4";
    EXPECT_EQ(frames[0].frame, 1);
    ASSERT_EQ(frames[0].actions.size(), 1u);
    EXPECT_EQ(frames[0].actions[0].kind, Input::ActionKind::Press);
    EXPECT_EQ(frames[0].actions[0].position, glm::vec2(10.5f, 20.25f));
    EXPECT_FALSE(frames[0].seconds) << "a headless frame needs no duration";
    EXPECT_FALSE(frames[0].focused) << "the focus did not change";

    EXPECT_EQ(frames[1].frame, 3);
    ASSERT_EQ(frames[1].actions.size(), 2u);
    EXPECT_EQ(frames[1].actions[0].kind, Input::ActionKind::Move);
    EXPECT_EQ(frames[1].actions[0].position, glm::vec2(11.0f, 1e-3f)) << "floats come back exactly";
    EXPECT_EQ(frames[1].actions[1].kind, Input::ActionKind::Release);
    EXPECT_EQ(frames[1].seconds, 0.05f);
    EXPECT_EQ(frames[1].focused, false);
    EXPECT_FALSE(frames[1].iconified);

    EXPECT_EQ(frames[2].frame, 4);
    EXPECT_EQ(frames[2].iconified, true);
    EXPECT_FALSE(frames[2].focused) << "still unfocused: no new line";
    EXPECT_TRUE(frames[2].actions.empty());
}

TEST_F(InputRecorderTest, AFileThatCanNotBeCreatedIsRefused) {
    std::string error;
    EXPECT_FALSE(app::InputRecorder::Open(temp.Path() + "/no/such.jsonl", error));
    EXPECT_NE(error.find("can not record the session to "), std::string::npos) << error;
}

} // namespace
