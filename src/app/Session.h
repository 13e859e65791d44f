// Session: one run of the game set up from the command line: the engine, its console, trace and
// analytics listeners, the progress store and the loaded scene. Every kind of run (headless, offscreen,
// windowed) plays a session and finishes it.
#pragma once

#include "app/AnalyticsRecorder.h"
#include "app/CommandLine.h"
#include "app/ConsoleLog.h"
#include "app/TraceWriter.h"
#include "device/audio/OpenAlOutput.h"
#include "platform/core/EventSubscription.h"
#include "platform/engine/Engine.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace app {

class Session {
    // Lets Open build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Sets the run up; null with `status` set to the exit status (the message printed) when the trace or
    // store can not be opened or the scene is broken. Only a run on the desktop (with a window) opens web
    // links in the browser and plays sound; the others trace both. A run that draws gives its screen size, so
    // the scene's UI is laid out for it from the start (as a headless run's is for the engine's default phone
    // screen).
    static std::unique_ptr<Session> Open(const Options& options, bool onDesktop, int& status,
                                         std::optional<glm::ivec2> screen = std::nullopt);

    Session(Token token, std::uint32_t seed);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;
    ~Session() = default;

    platform::Engine& Engine() { return engine_; }
    // The sound output of a desktop run that found an audio device; null otherwise.
    device::audio::OpenAlOutput* Audio() { return audio_.get(); }
    // Ends the run: the trace's summary line, and the settings singletons let go.
    void Finish();

private:
    bool StartListening(const Options& options, bool onDesktop);
    bool OpenStore(const Options& options);

    // Members go in reverse order, so every listener leaves before the engine's last unload (which still
    // stops what plays).
    platform::Engine engine_;
    std::unique_ptr<ConsoleLog> console_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<platform::EngineEvents> opener_;
    platform::EventSubscription openerListening_;
    std::unique_ptr<AnalyticsRecorder> analytics_;
    std::unique_ptr<device::audio::OpenAlOutput> audio_;
    int firstLevel_ = 0;
};

} // namespace app
