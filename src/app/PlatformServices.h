// PlatformServices: what a run needs from the machine it plays on, the desktop's or the browser's: where
// progress is kept, where analytics events go, what opens web addresses, and the developer password. Each
// build links one implementation (DesktopServices.cpp, or web/WebServices.cpp in the browser).
#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
class EngineEvents;
} // namespace platform

namespace app {

class PlatformServices {
public:
    // Gives the engine its progress store; false (the message printed) when the store the player asked
    // for can not be used, or a store is refused (in use by another run, unreadable, written by a newer
    // game). A default location that can not be used is logged, and play goes on in memory.
    static bool OpenProgressStore(const Options& options, platform::Engine& engine);
    // The file analytics events are appended to; nullopt with `error` set when they are not kept.
    static std::optional<std::string> AnalyticsFile(const Options& options, std::string& error);
    // The listener that opens the web addresses the engine accepted.
    static std::unique_ptr<platform::EngineEvents> MakeWebOpener();
    // The developer password provisioned on this machine, if any, and how one is provisioned here.
    static std::optional<std::string> DeveloperPassword();
    static std::string DeveloperPasswordHint();
};

} // namespace app
