/*
 * Ties the command line's recording and replay options to a run. Open checks the paths, reads the
 * session and creates the recording; Played and Screen then answer from the session until Start
 * moves it into an InputReplay. During the run each call goes to the replay first and the recorder
 * second, and either may be absent.
 */
#include "app/replay/InputTape.h"

#include "app/Version.h"
#include "device/FileIdentity.h"
#include "platform/core/Screen.h"

namespace app {
namespace {

// The option of the file a run writes (the store, the trace, and for a recording the replayed session it
// would write over) that `path` names too; empty when none.
std::string OverwrittenBy(const std::string& path, bool recording, const Options& options) {
    // Only the recording is checked against the replayed file; the replay's own path would always
    // match itself.
    if (recording && !options.replayPath.empty() && device::FileIdentity::Same(path, options.replayPath)) {
        return "--replay";
    }
    if (!options.storePath.empty() && device::FileIdentity::Same(path, options.storePath)) {
        return "--store";
    }
    if (!options.tracePath.empty() && options.tracePath != "-" &&
        device::FileIdentity::Same(path, options.tracePath)) {
        return "--trace";
    }
    return "";
}

// A session file (the recording's, or the replay's) that another of the run's files would write over.
bool Clashes(const char* option, const std::string& path, bool recording, const Options& options,
             std::string& error) {
    // An empty path means the option was not given, so nothing can clash.
    const std::string other = path.empty() ? "" : OverwrittenBy(path, recording, options);
    if (!other.empty()) {
        error = std::string(option) + " " + path + " is the file of " + other + ": it would be overwritten";
    }
    return !other.empty();
}

} // namespace

// The order matters: opening the recording empties its file, so the clash checks and the reading
// of the session come first. A bad session therefore leaves an existing recording untouched.
std::unique_ptr<InputTape> InputTape::Open(const Options& options, std::string& error) {
    auto tape = std::make_unique<InputTape>(Token{});
    if (Clashes("--record", options.recordPath, true, options, error) ||
        Clashes("--replay", options.replayPath, false, options, error)) {
        return nullptr;
    }
    if (!options.replayPath.empty()) {
        tape->session_ = SessionFile::Read(options.replayPath, error);
        if (!tape->session_) {
            return nullptr;
        }
    }
    if (!options.recordPath.empty()) {
        tape->recorder_ = InputRecorder::Open(options.recordPath, error);
        if (!tape->recorder_) {
            return nullptr;
        }
    }
    return tape;
}

InputTape::InputTape(Token /*token*/) {}

// The seed is always the recording's, while scene, length and size only fill in what the options
// leave open. A session that ends at frame 900 sets `frames` to 900 when neither frames nor
// seconds were given.
Options InputTape::Played(const Options& options) const {
    Options played = options;
    if (!session_) {
        return played;
    }
    const SessionHeader& header = session_->Header();
    played.seed = header.seed;
    if (played.scenePath.empty()) {
        played.scenePath = header.scene;
    }
    if (!played.frames && !played.seconds) {
        played.frames = session_->EndFrame();
    }
    if (!played.headless && !played.size) {
        played.size = header.screen;
    }
    return played;
}

// Empty after Start, which gives the session away.
std::optional<glm::ivec2> InputTape::Screen() const {
    if (!session_) {
        return std::nullopt;
    }
    return session_->Header().screen;
}

void InputTape::Start(platform::Engine& engine, const Options& played) {
    if (session_) {
        replay_ = std::make_unique<InputReplay>(std::move(*session_), engine);
        // A moved-from optional still holds a value, so it is cleared here. Replays() stays true
        // through replay_.
        session_.reset();
    }
    if (recorder_) {
        // The header takes the seed and scene actually played and the present screen, so a
        // recording made during a replay can itself be replayed.
        recorder_->Start({.version = std::string(kVersion),
                          .seed = played.seed,
                          .screen = {platform::Screen::Width(), platform::Screen::Height()},
                          .scene = played.scenePath});
    }
}

float InputTape::BeforeFrame(platform::Engine& engine, float seconds, WindowFocus focus) {
    // The replay has to go first: it sets the screen and queues the pointer actions that the
    // recorder then reads from the engine. Its duration and focus replace the caller's, so the
    // recording holds the replayed values and not those of the current window.
    if (replay_) {
        seconds = replay_->BeforeFrame(seconds);
        focus = replay_->Focus();
    }
    if (recorder_) {
        recorder_->BeforeFrame(engine, seconds, focus);
    }
    return seconds;
}

void InputTape::AfterFrame(platform::Engine& engine) {
    if (replay_) {
        replay_->AfterFrame();
    }
    if (recorder_) {
        recorder_->AfterFrame(engine);
    }
}

void InputTape::Finish(platform::Engine& engine) {
    if (recorder_) {
        recorder_->Finish(engine);
    }
}

} // namespace app
