// Log: the engine's diagnostic lines at three levels.
//
// Log is static, as it is used where no engine runs too (start-up, errors before an engine exists). A
// line goes to the listeners of the running engine (EngineEvents::OnLog: the app's console and trace, a
// test's capture). A line none of them keeps, or one written while no engine runs, goes to the
// process-wide fallback listeners; with none of those either it goes to stderr, so nothing is lost
// before an app wires its outputs.
#pragma once

#include "platform/core/EventSubscription.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EngineEvents;

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // `listener` hears the lines no engine's listener kept, until the subscription goes.
    static EventSubscription AddFallbackListener(EngineEvents& listener);
};

struct LogLine {
    LogLevel level;
    std::string message;
};

// Collects the lines written while it lives; for tests. Made while an engine runs it hears that
// engine's lines; made with none, the fallback's (so also an engine's lines nobody there kept).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    class Listener;

    std::vector<LogLine> lines_;
    std::unique_ptr<Listener> listener_;
    EventSubscription subscription_;
};

} // namespace platform
