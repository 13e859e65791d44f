/*
 * Offers each line to the running engine's listeners, then to a process-wide fallback list, and
 * prints it to stderr when neither keeps it. LogCapture joins one of those two lists when it is
 * made and stores copies of what it hears.
 */
#include "platform/core/Log.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEventListeners.h"

#include <algorithm>
#include <iostream>

namespace platform {
namespace {

EngineEventListeners& Fallback() {
    // Built on first use, so it also works for lines written during static initialisation.
    static const std::shared_ptr<EngineEventListeners> listeners = std::make_shared<EngineEventListeners>();
    return *listeners;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // The order matters: the fallback is asked only when the engine's listeners return false.
    if (EngineContext::CurrentEvents().OnLog(level, message) || Fallback().OnLog(level, message)) {
        return;
    }
    std::cerr << '[' << LogLevelName(level) << "] " << message << '\n';
}

EventSubscription Log::AddFallbackListener(EngineEvents& listener) {
    return Fallback().Add(listener);
}

class LogCapture::Listener final : public EngineEvents {
public:
    explicit Listener(std::vector<LogLine>& lines) : lines_(lines) {}
    bool OnLog(LogLevel level, std::string_view message) override {
        lines_.push_back({level, std::string(message)});
        // Claims the line, so Write does not pass a captured line on to the fallback or stderr.
        return true;
    }

private:
    std::vector<LogLine>& lines_;
};

// The choice of list is made once, here. Members are destroyed in reverse order, so the
// subscription ends before the listener and the lines it writes to.
LogCapture::LogCapture()
    : listener_(std::make_unique<Listener>(lines_)),
      subscription_(EngineContext::HasCurrent() ? EngineContext::Current().AddListener(*listener_)
                                                : Log::AddFallbackListener(*listener_)) {}

// Defined here because destroying the unique_ptr needs the complete Listener type.
LogCapture::~LogCapture() = default;

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.message == message; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [level](const LogLine& l) { return l.level == level; }));
}

} // namespace platform
