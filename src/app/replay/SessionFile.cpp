/*
 * Reads a session into a header and a list of frames sorted by number, refusing the whole file at
 * the first fault. Read checks the file itself and passes the stream to Parse, which takes the
 * first line that is not blank as the header and gives the others to ReadInputLine. The helpers
 * signal a bad line by throwing LineFault, and Parse is the one place that catches it and adds the
 * name and line number. Nothing is returned from a file that is only partly good.
 */
#include "app/replay/SessionFile.h"

#include "app/Version.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace app {
namespace {

using nlohmann::json;
using platform::Input;

// A fault in the line being read; Parse adds the file and the line.
struct LineFault {
    std::string what;
};

// A whole session is far smaller: an hour in a window is some tens of megabytes.
constexpr std::uintmax_t kMaximumBytes = std::uintmax_t{256} * 1024 * 1024;
// Both bounds are inclusive and hold for the header's screen and for later screen lines.
constexpr int kMinimumSide = 16;
constexpr int kMaximumSide = 4096;

// The reference points into `line`, so it must not outlive it.
const json& Field(const json& line, const char* name) {
    const auto it = line.find(name);
    if (it == line.end()) {
        throw LineFault{"no '" + std::string(name) + "'"};
    }
    return *it;
}

// Unsigned values are compared with `highest` before the cast to signed: 18446744073709551615
// would turn into -1 if cast first. That comparison needs a `highest` that is not negative. A
// value written as 12.0 is a float and is refused.
long long WholeNumber(const json& line, const char* name, long long lowest, long long highest) {
    const json& value = Field(line, name);
    // Parsed non-negative whole numbers are unsigned, and may be beyond any signed type.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<unsigned long long>() <= static_cast<unsigned long long>(highest) &&
                                   static_cast<long long>(value.get<unsigned long long>()) >= lowest
                             : value.is_number_integer() && value.get<long long>() >= lowest &&
                                   value.get<long long>() <= highest;
    if (!inRange) {
        throw LineFault{"'" + std::string(name) + "' expects a whole number from " + std::to_string(lowest) +
                        " to " + std::to_string(highest) + ", got " + value.dump()};
    }
    return value.get<long long>();
}

// The range is inclusive and the same on both sides of zero, so a caller that takes no negative
// values checks that itself. Whole numbers are accepted as well as fractions.
double Number(const json& line, const char* name, double limit) {
    const json& value = Field(line, name);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || std::abs(value.get<double>()) > limit) {
        throw LineFault{"'" + std::string(name) + "' expects a number from " + json(-limit).dump() + " to " +
                        json(limit).dump() + ", got " + value.dump()};
    }
    return value.get<double>();
}

// Takes only JSON's true and false; 0 and 1 are refused.
bool Flag(const json& line, const char* name) {
    const json& value = Field(line, name);
    if (!value.is_boolean()) {
        throw LineFault{"'" + std::string(name) + "' expects true or false, got " + value.dump()};
    }
    return value.get<bool>();
}

std::string Text(const json& line, const char* name) {
    const json& value = Field(line, name);
    if (!value.is_string()) {
        throw LineFault{"'" + std::string(name) + "' expects a string, got " + value.dump()};
    }
    return value.get<std::string>();
}

// A field no kind of line has is a typo in a written session, or a file of something else.
void OnlyFields(const json& line, std::initializer_list<std::string_view> fields) {
    for (const auto& [key, value] : line.items()) {
        // `kind` is known on every line, so callers leave it out of their lists.
        bool known = key == "kind";
        for (const std::string_view field : fields) {
            known = known || key == field;
        }
        if (!known) {
            // Reading `kind` as a string here needs it checked beforehand, which ReadHeader and
            // Kind do before any call.
            throw LineFault{"unknown field '" + key + "' in a " + line["kind"].get<std::string>() + " line"};
        }
    }
}

glm::ivec2 Size(const json& line) {
    return {static_cast<int>(WholeNumber(line, "width", kMinimumSide, kMaximumSide)),
            static_cast<int>(WholeNumber(line, "height", kMinimumSide, kMaximumSide))};
}

void ReadPointer(const json& line, Input::ActionKind kind, FrameInput& input) {
    OnlyFields(line, {"frame", "x", "y"});
    const glm::vec2 position{static_cast<float>(Number(line, "x", SessionFile::kMaximumCoordinate)),
                             static_cast<float>(Number(line, "y", SessionFile::kMaximumCoordinate))};
    // Appending keeps the order of the lines, so a press and a release in one frame replay in that
    // order.
    input.actions.push_back({kind, position});
}

// Reads an input line's own fields into `input`.
void ReadInput(const std::string& kind, const json& line, FrameInput& input) {
    // Pointer actions add up within a frame, while the other input kinds overwrite: a second focus
    // line for the same frame replaces the first.
    if (kind == "press" || kind == "move" || kind == "release") {
        ReadPointer(line,
                    kind == "press"  ? Input::ActionKind::Press
                    : kind == "move" ? Input::ActionKind::Move
                                     : Input::ActionKind::Release,
                    input);
    } else if (kind == "focus") {
        OnlyFields(line, {"frame", "focused"});
        input.focused = Flag(line, "focused");
    } else if (kind == "iconify") {
        OnlyFields(line, {"frame", "iconified"});
        input.iconified = Flag(line, "iconified");
    } else if (kind == "time") {
        OnlyFields(line, {"frame", "seconds"});
        const double seconds = Number(line, "seconds", SessionFile::kMaximumSeconds);
        // Number lets -3600 to 3600 through, so negative durations are refused here; 0 is allowed.
        if (seconds < 0.0) {
            throw LineFault{"'seconds' expects a frame's duration from 0, got " + line["seconds"].dump()};
        }
        input.seconds = static_cast<float>(seconds);
    } else if (kind == "screen") {
        OnlyFields(line, {"frame", "width", "height"});
        input.screen = Size(line);
    } else if (kind == "axes") {
        OnlyFields(line, {"frame", "horizontal", "vertical"});
        input.axes = glm::vec2{static_cast<float>(Number(line, "horizontal", 1.0)),
                               static_cast<float>(Number(line, "vertical", 1.0))};
    } else {
        // Only "end" gets here, because ReadInputLine has already refused kinds outside its list.
        OnlyFields(line, {"frame"});
    }
}

SessionHeader ReadHeader(const json& line) {
    // The presence check comes first, since indexing a const object needs the key to exist. A
    // `kind` that is not a string simply compares unequal.
    if (!line.contains("kind") || line["kind"] != "session") {
        throw LineFault{R"(the first line is not a session header ({"kind":"session",...}))"};
    }
    OnlyFields(line, {"version", "seed", "width", "height", "scene"});
    SessionHeader header;
    header.version = Text(line, "version");
    if (header.version != kVersion) {
        throw LineFault{"recorded by hemline " + header.version + ", and this is " + std::string(kVersion) +
                        ": a session replays only on the version that recorded it"};
    }
    // The limit is the seed type's own, so the cast loses nothing: 4294967295 is accepted and
    // 4294967296 is refused.
    header.seed =
        static_cast<std::uint32_t>(WholeNumber(line, "seed", 0, std::numeric_limits<std::uint32_t>::max()));
    header.screen = Size(line);
    header.scene = line.contains("scene") ? Text(line, "scene") : "";
    return header;
}

// The library's exceptions become LineFault here so that Parse needs a single catch. Arrays and
// bare values are refused because the callers look fields up by name.
json ParseObject(const std::string& text) {
    json line;
    try {
        line = json::parse(text);
    } catch (const json::exception& e) {
        throw LineFault{std::string("not JSON (") + e.what() + ")"};
    }
    if (!line.is_object()) {
        throw LineFault{"not a JSON object"};
    }
    return line;
}

std::string Kind(const json& line) {
    const auto it = line.find("kind");
    if (it == line.end() || !it->is_string()) {
        throw LineFault{"no 'kind' (a string)"};
    }
    return it->get<std::string>();
}

} // namespace

std::optional<SessionFile> SessionFile::Read(const std::string& path, std::string& error) {
    std::error_code code;
    // Some platforms open a folder as a stream and fail only when reading, so it is refused by
    // name first. If the query itself fails, the open below reports the problem.
    if (std::filesystem::is_directory(path, code)) {
        error = "can not replay " + path + ": it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "can not replay " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    // When the size can not be told, `code` is set and the file is read without this check.
    if (!code && size > kMaximumBytes) {
        error = "can not replay " + path + ": " + std::to_string(size) + " bytes, more than a session's " +
                std::to_string(kMaximumBytes);
        return std::nullopt;
    }
    return Parse(in, path, error);
}

// Moves through three states: before the header, among the input lines, and after the end line.
// The end line is not required: a recording that stops after a whole line still loads, and
// EndFrame then gives the frame of its last line.
std::optional<SessionFile> SessionFile::Parse(std::istream& in, const std::string& name, std::string& error) {
    SessionFile file;
    bool headed = false;
    bool ended = false;
    long number = 0;
    try {
        for (std::string text; std::getline(in, text);) {
            // Blank lines count too, so the number in a message matches what an editor shows.
            ++number;
            if (text.size() > kMaximumLineLength) {
                throw LineFault{"longer than " + std::to_string(kMaximumLineLength) + " characters"};
            }
            // Blank lines are skipped wherever they stand, even after the end line; "\r" is in the
            // set for files with Windows line ends.
            if (text.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            const json line = ParseObject(text);
            if (!headed) {
                file.header_ = ReadHeader(line);
                headed = true;
                continue;
            }
            if (ended) {
                throw LineFault{"a line after the session's end"};
            }
            ended = file.ReadInputLine(line);
        }
        if (!headed) {
            // Names the line where the header was expected: 1 for an empty file, 3 for one with
            // two blank lines.
            ++number;
            throw LineFault{"no session header: the file is empty"};
        }
    } catch (const LineFault& fault) {
        error = name + " line " + std::to_string(number) + ": " + fault.what;
        return std::nullopt;
    }
    return file;
}

// Expects the header to have been read. Returns true for the end line, after which Parse refuses
// further input.
bool SessionFile::ReadInputLine(const nlohmann::json& line) {
    const std::string kind = Kind(line);
    constexpr std::array<std::string_view, 9> kKinds{"press", "move",   "release", "focus", "iconify",
                                                     "time",  "screen", "axes",    "end"};
    if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) {
        throw LineFault{"unknown kind '" + kind +
                        "' (a session has press, move, release, focus, iconify, time, screen, axes and end)"};
    }
    // A run can end before its first frame; nothing else happens there.
    const long frame = static_cast<long>(WholeNumber(line, "frame", kind == "end" ? 0 : 1, kMaximumFrame));
    // Equal frames pass, so with end_ at 12 another line for 12 is fine and one for 11 is refused.
    if (frame < end_) {
        throw LineFault{"frame " + std::to_string(frame) + " comes after frame " + std::to_string(end_) +
                        ": lines go in the order of their frames"};
    }
    // Moves with every line, not just the end line.
    end_ = frame;
    // As frames never go back, comparing with the last entry is enough to keep one entry per frame
    // in rising order, which InputReplay's cursor depends on. The end line gets an entry too,
    // possibly one without input.
    if (frames_.empty() || frames_.back().frame != frame) {
        frames_.emplace_back();
        frames_.back().frame = frame;
    }
    ReadInput(kind, line, frames_.back());
    return kind == "end";
}

} // namespace app
