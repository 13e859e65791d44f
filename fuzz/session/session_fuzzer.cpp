// The recorded sessions --replay reads: the input is a session file, read and checked whole as a replay
// reads it; a session it accepts is played into a fresh engine for its first frames, its input put in as
// a replay puts it. A bad file may only end in the reader's one message.
#include "app/replay/InputReplay.h"
#include "app/replay/SessionFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr long kFrames = 30;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    std::optional<app::SessionFile> session = app::SessionFile::Parse(in, "session.jsonl", error);
    if (!session) {
        return 0;
    }
    const platform::LogCapture log;
    platform::Engine engine(session->Header().seed);
    const long frames = std::min(session->EndFrame(), kFrames);
    app::InputReplay replay(std::move(*session), engine);
    for (long frame = 0; frame < frames; ++frame) {
        engine.Frame(replay.BeforeFrame(engine.GetTime().HeadlessFrameTime()));
        replay.AfterFrame();
    }
    return 0;
}
