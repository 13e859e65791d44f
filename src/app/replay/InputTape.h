// InputTape: --record and --replay as a run uses them: the files checked before anything plays, then
// the replay's input put in and the recording taken before and after every frame.
#pragma once

#include "app/CommandLine.h"
#include "app/replay/FrameInput.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplay.h"
#include "app/replay/SessionFile.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class InputTape {
    struct Token {
        explicit Token() = default;
    };

public:
    // Reads the session to replay and creates the recording; null with `error` set when either is refused:
    // a bad session, a session file that the store, the trace or (for the recording) the replay also
    // names, or a recording that can not be written. With neither option, a tape that does nothing.
    static std::unique_ptr<InputTape> Open(const Options& options, std::string& error);

    explicit InputTape(Token token);

    // Before Start: the options the run plays with: a replay's seed and scene, and unless the run's length is
    // given, its recorded one; in a window, its screen's size.
    Options Played(const Options& options) const;
    // Before Start: the screen the replayed session's UI was laid out for.
    std::optional<glm::ivec2> Screen() const;
    // The run plays a recorded session, and no other input counts.
    bool Replays() const { return session_ || replay_; }

    // Once the session is set up, before its first frame.
    void Start(platform::Engine& engine, const Options& played);
    // Around every frame: returns the frame's duration, the recorded one in a replay, else `seconds`.
    float BeforeFrame(platform::Engine& engine, float seconds, WindowFocus focus);
    void AfterFrame(platform::Engine& engine);
    // After the last frame.
    void Finish(platform::Engine& engine);

private:
    // The session to replay, until Start hands it to the replay.
    std::optional<SessionFile> session_;
    std::unique_ptr<InputReplay> replay_;
    std::unique_ptr<InputRecorder> recorder_;
};

} // namespace app
