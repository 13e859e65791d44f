#include "app/TraceWriter.h"

#include "platform/engine/Engine.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace app {

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, platform::Engine& engine,
                                               std::string& error) {
    if (path == "-") {
        return std::unique_ptr<TraceWriter>(new TraceWriter(stdout, false, engine));
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "can not write the trace to " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceWriter>(new TraceWriter(file, true, engine));
}

TraceWriter::TraceWriter(std::FILE* file, bool owned, platform::Engine& engine)
    : file_(file), owned_(owned), engine_(engine) {}

TraceWriter::~TraceWriter() {
    if (owned_) {
        std::fclose(file_);
    } else {
        std::fflush(file_);
    }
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

} // namespace app
