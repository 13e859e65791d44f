// InputRecorder: writes what the engine takes in, frame by frame, as a session file (SessionFile.h gives
// the format) that --replay plays back.
//
// It looks at the engine's input just before each frame, after the window, the bot or a replay has queued
// this frame's pointer actions, so whatever drove the run is recorded the same way. Only changes are
// written: the screen's size, the focus, the touch-pad axes; and a frame's duration only when it is not
// the headless frame time.
#pragma once

#include "app/replay/FrameInput.h"
#include "device/OwnedFile.h"

#include <glm/vec2.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class InputRecorder {
    struct Token {
        explicit Token() = default;
    };

public:
    // Creates `path`; null with `error` set when it can not be written.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string& error);

    InputRecorder(Token token, device::OwnedFile file, std::string path);

    // The header line, once the session is set up (its screen is the one its UI was laid out for).
    void Start(const SessionHeader& header);
    // The input of the frame about to play: what is queued on the engine's input, the frame's duration and
    // the window's focus.
    void BeforeFrame(platform::Engine& engine, float seconds, WindowFocus focus);
    // The touch-pad axes the frame's input left.
    void AfterFrame(platform::Engine& engine);
    // The end line, after the last frame; a failed write is reported once here.
    void Finish(platform::Engine& engine);

private:
    void Write(const nlohmann::ordered_json& line);
    // A line of `kind` at `frame`, with `fields` (an object) after those two.
    static nlohmann::ordered_json Line(long frame, const char* kind, const nlohmann::ordered_json& fields);

    device::OwnedFile file_;
    std::string path_;
    glm::ivec2 screen_{0, 0};
    WindowFocus focus_;
    glm::vec2 axes_{0.0f, 0.0f};
    bool wrote_ = false;
};

} // namespace app
