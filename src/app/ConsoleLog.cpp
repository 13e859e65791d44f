#include "app/ConsoleLog.h"

#include "platform/core/EngineContext.h"

#include <cstdio>

namespace app {
namespace {

void PrintLine(std::FILE* out, platform::LogLevel level, std::string_view message) {
    const std::string_view name = platform::LogLevelName(level);
    std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace

ConsoleLog::ConsoleLog(platform::EngineContext& engine, bool infoOnStdout)
    : infoOnStdout_(infoOnStdout), listening_(engine.AddListener(*this)) {}

bool ConsoleLog::OnLog(platform::LogLevel level, std::string_view message) {
    if (level != platform::LogLevel::Info) {
        PrintLine(stderr, level, message);
    } else if (infoOnStdout_) {
        PrintLine(stdout, level, message);
    }
    // Kept also when an info line is held back for a trace on stdout: it is in the trace.
    return true;
}

} // namespace app
