// ConsoleLog: the engine's log lines on the terminal while it runs.
//
// Warnings and errors go to stderr; info lines to stdout, unless the trace itself is written there.
#pragma once

#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

namespace platform {
class EngineContext;
}

namespace app {

class ConsoleLog final : public platform::EngineEvents {
public:
    ConsoleLog(platform::EngineContext& engine, bool infoOnStdout);
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    bool OnLog(platform::LogLevel level, std::string_view message) override;

private:
    bool infoOnStdout_;
    platform::EventSubscription listening_;
};

} // namespace app
