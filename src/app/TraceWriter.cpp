#include "app/TraceWriter.h"

#include "platform/engine/Engine.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace app {

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, platform::Engine& engine,
                                               std::string& error) {
    if (path == "-") {
        return std::unique_ptr<TraceWriter>(new TraceWriter(stdout, nullptr, engine));
    }
    device::OwnedFile file(std::fopen(path.c_str(), "w"));
    if (!file) {
        error = "can not write the trace to " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::FILE* stream = file.get(); // before the move: arguments are evaluated in no set order
    return std::unique_ptr<TraceWriter>(new TraceWriter(stream, std::move(file), engine));
}

TraceWriter::TraceWriter(std::FILE* file, device::OwnedFile owned, platform::Engine& engine)
    : file_(file), owned_(std::move(owned)), engine_(engine), listening_(engine.AddListener(*this)) {}

TraceWriter::~TraceWriter() {
    listening_.Cancel();
    // The owned file flushes as it closes; standard output stays open for the run's last words.
    std::fflush(file_);
}

void TraceWriter::Write(const std::string& kind, const nlohmann::json& fields) {
    const platform::Time& time = engine_.GetTime();
    // Microseconds are plenty, and spare readers the float noise of summed frame times.
    const double t = std::round(time.GameTime() * 1e6) / 1e6;
    nlohmann::json line = {{"t", t}, {"frame", time.FrameCount()}, {"kind", kind}};
    line.update(fields);
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    // A crashed or killed run keeps every line written so far.
    std::fflush(file_);
}

bool TraceWriter::OnLog(platform::LogLevel level, std::string_view message) {
    Write("log", {{"level", platform::LogLevelName(level)}, {"msg", message}});
    return true;
}

// The scene line comes first, so the set-up lines of a scene follow its load.
void TraceWriter::OnSceneLoading(const std::string& name) {
    const bool again = !loaded_.insert(name).second;
    Write("scene", {{"event", again ? "reload" : "load"}, {"name", name}});
}

// Sounds are traced by the clip's name: a player knows its clip, not the table entry it serves.
void TraceWriter::OnSoundPlayed(const platform::Component&, std::string_view clip) {
    Write("sound", {{"action", "play"}, {"name", clip}});
}

void TraceWriter::OnSoundStopped(const platform::Component&, std::string_view clip) {
    Write("sound", {{"action", "stop"}, {"name", clip}});
}

void TraceWriter::OnHaptic(platform::HapticType type) {
    Write("haptic", {{"type", platform::HapticTypeName(type)}});
}

void TraceWriter::OnWebAddressOpened(const std::string& url) {
    Write("url", {{"url", url}});
}

void TraceWriter::OnStoreWritten(const std::string& key, const std::variant<int, std::string>& value) {
    const nlohmann::json written = std::holds_alternative<int>(value)
                                       ? nlohmann::json(std::get<int>(value))
                                       : nlohmann::json(std::get<std::string>(value));
    Write("store", {{"key", key}, {"value", written}});
}

} // namespace app
