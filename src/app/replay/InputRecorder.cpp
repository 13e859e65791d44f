/*
 * Writes a session file as the engine runs, one JSON object per line. Open wraps the opened file,
 * Start writes the header and sets the screen size later frames are compared with, and then
 * BeforeFrame and AfterFrame go around each engine frame. Screen, focus and axes are compared with
 * the values last seen, so only changes reach Write, while queued pointer actions are written one
 * by one. Finish comes after the last AfterFrame, since the reader refuses lines that follow the
 * end line.
 */
#include "app/replay/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace app {
namespace {

// These strings are kinds that SessionFile::ReadInputLine accepts, so a name changed here must
// change there too.
const char* KindName(platform::Input::ActionKind kind) {
    switch (kind) {
    case platform::Input::ActionKind::Press:
        return "press";
    case platform::Input::ActionKind::Move:
        return "move";
    case platform::Input::ActionKind::Release:
        break;
    }
    return "release";
}

} // namespace

// Mode "w" empties an existing file at once, so checks on the path have to come before this call.
std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string& error) {
    device::OwnedFile file(std::fopen(path.c_str(), "w"));
    if (!file) {
        error = "can not record the session to " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<InputRecorder>(Token{}, std::move(file), path);
}

InputRecorder::InputRecorder(Token /*token*/, device::OwnedFile file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

// The ordered object keeps `frame` and `kind` in front: frame 12, "focus" and {"focused": false}
// give {"frame":12,"kind":"focus","focused":false}.
nlohmann::ordered_json InputRecorder::Line(long frame, const char* kind,
                                           const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = {{"frame", frame}, {"kind", kind}};
    line.update(fields);
    return line;
}

void InputRecorder::Start(const SessionHeader& header) {
    nlohmann::ordered_json line = {{"kind", "session"},
                                   {"version", header.version},
                                   {"seed", header.seed},
                                   {"width", header.screen.x},
                                   {"height", header.screen.y}};
    // Left out when empty; ReadHeader turns a missing scene back into an empty string.
    if (!header.scene.empty()) {
        line["scene"] = header.scene;
    }
    // Without this the first BeforeFrame would compare with 0 by 0 and write a screen line that
    // repeats the header.
    screen_ = header.screen;
    Write(line);
}

void InputRecorder::BeforeFrame(platform::Engine& engine, float seconds, WindowFocus focus) {
    // FrameCount still counts the frames already played: after 11 it gives 12 here, and AfterFrame
    // reads the same 12 without adding one.
    const long frame = engine.GetTime().FrameCount() + 1;
    const glm::ivec2 screen{platform::Screen::Width(), platform::Screen::Height()};
    if (screen != screen_) {
        screen_ = screen;
        Write(Line(frame, "screen", {{"width", screen.x}, {"height", screen.y}}));
    }
    if (focus.focused != focus_.focused) {
        Write(Line(frame, "focus", {{"focused", focus.focused}}));
    }
    if (focus.iconified != focus_.iconified) {
        Write(Line(frame, "iconify", {{"iconified", focus.iconified}}));
    }
    focus_ = focus;
    // A frame with no time line makes InputReplay::BeforeFrame return the caller's duration.
    if (seconds != engine.GetTime().HeadlessFrameTime()) {
        Write(Line(frame, "time", {{"seconds", seconds}}));
    }
    for (const platform::Input::Action& action : engine.GetInput().Queued()) {
        Write(Line(frame, KindName(action.kind), {{"x", action.position.x}, {"y", action.position.y}}));
    }
}

void InputRecorder::AfterFrame(platform::Engine& engine) {
    const platform::Input& input = engine.GetInput();
    const glm::vec2 axes{input.GetAxis(platform::TouchPad::kHorizontalAxis),
                         input.GetAxis(platform::TouchPad::kVerticalAxis)};
    if (axes != axes_) {
        axes_ = axes;
        Write(Line(engine.GetTime().FrameCount(), "axes", {{"horizontal", axes.x}, {"vertical", axes.y}}));
    }
    // Write sets the flag, so a frame that recorded nothing costs no flush. The header is flushed
    // here too, after the first frame.
    if (wrote_) {
        // A crashed run keeps the input that led to it.
        std::fflush(file_.get());
        wrote_ = false;
    }
}

void InputRecorder::Finish(platform::Engine& engine) {
    Write(Line(engine.GetTime().FrameCount(), "end", nlohmann::ordered_json::object()));
    // The stream's error flag stays set after a failed write, so ferror also catches failures from
    // earlier frames.
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()) != 0) {
        platform::Log::Error("The session recorded to " + path_ + " is incomplete: " + std::strerror(errno) +
                             ".");
    }
}

// dump() without an indent puts the object on one line and escapes line breaks inside strings,
// which the line-by-line reader depends on.
void InputRecorder::Write(const nlohmann::ordered_json& line) {
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_.get());
    wrote_ = true;
}

} // namespace app
