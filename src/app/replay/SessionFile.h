// SessionFile: a recorded session as a replay reads it, checked whole before anything plays.
//
// One JSON object per line. The first is the header:
//   {"kind":"session","version":"0.1.0","seed":7,"width":1080,"height":1920}   (and "scene" when one was
//   named)
// then, in the order of their frames (several may share one):
//   {"frame":12,"kind":"press","x":540,"y":300}      also "move" and "release": the pointer, in screen pixels
//   {"frame":12,"kind":"focus","focused":false}      {"frame":12,"kind":"iconify","iconified":true}
//   {"frame":12,"kind":"time","seconds":0.0167}      the frame's real duration, when not the headless one
//   {"frame":12,"kind":"screen","width":540,"height":960}
//   {"frame":12,"kind":"axes","horizontal":0.5,"vertical":0}   the touch pad after the frame's input
//   {"frame":900,"kind":"end"}                       the last frame played; nothing follows it
// Any fault (not JSON, an unknown kind or field, a missing field, a value out of range, frames out of order,
// another version) is one message naming the file and the line.
#pragma once

#include "app/replay/FrameInput.h"

#include <istream>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

class SessionFile {
public:
    // Limits that keep a broken or hostile file from sizing anything: about 190 days at 60 frames a second,
    // positions far beyond any screen, a frame that lasts an hour.
    static constexpr long kMaximumFrame = 1'000'000'000;
    static constexpr double kMaximumCoordinate = 100'000.0;
    static constexpr double kMaximumSeconds = 3600.0;
    static constexpr std::size_t kMaximumLineLength = 4096;

    // Reads and checks `path`; nullopt with `error` ("FILE line N: what") on any fault.
    static std::optional<SessionFile> Read(const std::string& path, std::string& error);
    // The same from a stream; `name` names it in messages.
    static std::optional<SessionFile> Parse(std::istream& in, const std::string& name, std::string& error);

    const SessionHeader& Header() const { return header_; }
    // Every frame that takes something in, in order, one entry per frame.
    const std::vector<FrameInput>& Frames() const { return frames_; }
    // The last frame the recording played: its end line's, else its last line's (0 with none).
    long EndFrame() const { return end_; }

private:
    // Adds one line after the header (a LineFault when it is bad); true for the end line.
    bool ReadInputLine(const nlohmann::json& line);

    SessionHeader header_;
    std::vector<FrameInput> frames_;
    long end_ = 0;
};

} // namespace app
