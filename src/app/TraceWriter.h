// TraceWriter: one JSON object per line for everything a player or an outside service would observe.
//
// Every line has `t` (seconds of game time since the process started), `frame` and `kind`: `log`, `store`,
// `scene`, `sound`, `haptic`, `analytics` and `url` lines as they happen, and one `summary` line last.
#pragma once

#include <cstdio>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class TraceWriter {
public:
    // Opens `path` ("-" is standard output); on failure returns nullptr with `error` set.
    static std::unique_ptr<TraceWriter> Open(const std::string& path, platform::Engine& engine,
                                             std::string& error);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Writes a line of `kind` with the fields of `fields` (an object).
    void Write(const std::string& kind, const nlohmann::json& fields);

private:
    TraceWriter(std::FILE* file, bool owned, platform::Engine& engine);
    std::FILE* file_;
    bool owned_;
    platform::Engine& engine_;
};

} // namespace app
