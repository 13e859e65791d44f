/*
 * Feeds a parsed session into the engine by walking its frame list with one cursor, next_.
 * BeforeFrame works out the number of the coming frame and applies the entry for it, if there is
 * one; AfterFrame checks the axes against that same entry and moves the cursor on. Both must be
 * called around every engine frame, because an entry whose frame was passed over would hold the
 * cursor there for good.
 */
#include "app/replay/InputReplay.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"

#include <sstream>
#include <utility>

namespace app {

// The engine is kept by reference and has to outlive the replay.
InputReplay::InputReplay(SessionFile session, platform::Engine& engine)
    : session_(std::move(session)), engine_(engine), pause_(engine.GetTime()) {}

// With entries for frames 3 and 7 and the cursor on the second, frames 4 to 6 give null and frame
// 7 gives the entry.
const FrameInput* InputReplay::Current() const {
    const std::vector<FrameInput>& frames = session_.Frames();
    return next_ < frames.size() && frames[next_].frame == frame_ ? &frames[next_] : nullptr;
}

float InputReplay::BeforeFrame(float seconds) {
    frame_ = engine_.GetTime().FrameCount() + 1;
    const FrameInput* input = Current();
    if (input == nullptr) {
        return seconds;
    }
    if (input->screen) {
        platform::Screen::SetSize(input->screen->x, input->screen->y);
    }
    if (input->focused) {
        pause_.SetFocused(*input->focused);
    }
    if (input->iconified) {
        pause_.SetIconified(*input->iconified);
    }
    platform::Input& pointer = engine_.GetInput();
    for (const platform::Input::Action& action : input->actions) {
        switch (action.kind) {
        case platform::Input::ActionKind::Press:
            pointer.Press(action.position);
            break;
        case platform::Input::ActionKind::Move:
            pointer.MoveTo(action.position);
            break;
        case platform::Input::ActionKind::Release:
            pointer.Release(action.position);
            break;
        }
    }
    return input->seconds.value_or(seconds);
}

// Relies on the frame_ that BeforeFrame set; FrameCount is not read again.
void InputReplay::AfterFrame() {
    const FrameInput* input = Current();
    if (input == nullptr) {
        return;
    }
    // The cursor moves before the early return below, so entries without axes are consumed as
    // well. `input` points into the session's list and stays valid.
    ++next_;
    if (!input->axes || diverged_) {
        return;
    }
    const platform::Input& pointer = engine_.GetInput();
    const glm::vec2 axes{pointer.GetAxis(platform::TouchPad::kHorizontalAxis),
                         pointer.GetAxis(platform::TouchPad::kVerticalAxis)};
    // Exact comparison works because floats written as JSON read back to the same value. Once
    // diverged_ is set, input goes on being played but axes are no longer compared.
    if (axes != *input->axes) {
        diverged_ = true;
        std::ostringstream message;
        message << "The replay went another way than the recording at frame " << frame_
                << ": the touch pad reads (" << axes.x << ", " << axes.y << "), the recording ("
                << input->axes->x << ", " << input->axes->y << ").";
        platform::Log::Warning(message.str());
    }
}

} // namespace app
