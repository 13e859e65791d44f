#include "app/GameRunner.h"

#include "app/AnalyticsRecorder.h"
#include "app/Assets.h"
#include "app/ConsoleLog.h"
#include "app/GameData.h"
#include "app/TraceWriter.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/RunSummary.h"
#include "device/DesktopWebOpener.h"
#include "device/DeveloperPasswordSource.h"
#include "device/SqliteKeyValueStore.h"
#include "device/StoreLocation.h"
#include "device/audio/OpenAlOutput.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SingletonScriptable.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/services/Secrets.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace app {
namespace {

// What a run holds while it plays. Members go in reverse order, so every listener leaves before the
// engine's last unload (which still stops what plays).
struct Session {
    explicit Session(std::uint32_t seed) : engine(seed) {}

    platform::Engine engine;
    std::unique_ptr<ConsoleLog> console;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<device::DesktopWebOpener> opener;
    platform::EventSubscription openerListening;
    std::unique_ptr<AnalyticsRecorder> analytics;
    std::unique_ptr<device::audio::OpenAlOutput> audio;
};

// The console, the trace and (with a window) the browser and the sound listen to the engine, in that order;
// false when the trace can not be written.
bool StartListening(const Options& options, Session& session) {
    session.console = std::make_unique<ConsoleLog>(session.engine, options.tracePath != "-");
    if (!options.tracePath.empty()) {
        std::string error;
        session.trace = TraceWriter::Open(options.tracePath, session.engine, error);
        if (!session.trace) {
            std::cerr << "hemline: " << error << "\n";
            return false;
        }
    }
    // Only a run with a window opens the browser; a headless run just traces the address.
    if (!options.headless) {
        session.opener = std::make_unique<device::DesktopWebOpener>();
        session.openerListening = session.engine.AddListener(*session.opener);
        session.audio = device::audio::OpenAlOutput::Open(session.engine);
    }
    return true;
}

// Opens the progress store; false when the location the player asked for can not be used.
bool OpenProgressStore(const Options& options, platform::Engine& engine) {
    std::string error;
    std::string path = options.storePath;
    if (path.empty()) {
        const auto location = device::StoreLocation::DefaultPath(error);
        if (!location) {
            platform::Log::Error("Progress store: " + error +
                                 "; this run keeps its progress in memory only.");
            return true;
        }
        path = *location;
    }
    auto store = device::SqliteKeyValueStore::Open(path, error);
    if (!store) {
        if (!options.storePath.empty()) {
            std::cerr << "hemline: " << error << "\n";
            return false;
        }
        platform::Log::Error(error + "; this run keeps its progress in memory only.");
        return true;
    }
    engine.SetStore(std::move(store));
    return true;
}

// The progress store, and the analytics file beside it; false as for OpenProgressStore.
bool OpenStore(const Options& options, Session& session) {
    if (!OpenProgressStore(options, session.engine)) {
        return false;
    }
    // Beside the store, so a run with --store never writes into the player's own data folder.
    std::string analyticsError;
    const std::optional<std::string> analyticsFile =
        AnalyticsRecorder::FileBeside(options.storePath, analyticsError);
    if (!analyticsFile) {
        platform::Log::Warning("Analytics events are not kept: " + analyticsError + ".");
    }
    session.analytics =
        std::make_unique<AnalyticsRecorder>(session.engine, analyticsFile.value_or(""), session.trace.get());
    return true;
}

// The game's data and the scene; false when a file is broken (the message names it).
bool LoadScene(const Options& options, platform::Engine& engine) {
    const std::string scenePath =
        options.scenePath.empty() ? Assets::Root() + "/scenes/shop.json" : options.scenePath;
    try {
        GameData::Load(engine, scenePath);
    } catch (const platform::SceneFileError& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        return false;
    }
    return true;
}

// One frame, and the sound after it when there is any.
void Frame(platform::Engine& engine, device::audio::OpenAlOutput* audio) {
    engine.Frame();
    if (audio != nullptr) {
        audio->Sync();
    }
}

void RunFrames(const Options& options, platform::Engine& engine, device::audio::OpenAlOutput* audio) {
    if (options.frames) {
        for (long frame = 0; frame < *options.frames; ++frame) {
            Frame(engine, audio);
        }
        return;
    }
    const platform::Time& time = engine.GetTime();
    // A game that stops its clock (time scale 0) would never reach the end: give up after ten times the
    // asked-for time on the real clock.
    const double giveUp = options.seconds * 10.0 + 10.0;
    while (time.GameTime() < options.seconds - 1e-9) {
        if (time.UnscaledTime() > giveUp) {
            platform::Log::Warning("Game time stood still; ending the run.");
            return;
        }
        Frame(engine, audio);
    }
}

// The bot acts before every frame; with a goal the run lasts until it is met or play stalls, else for the
// time or frames asked.
int RunAutoplay(const Options& options, platform::Engine& engine, device::audio::OpenAlOutput* audio) {
    Bot bot(*options.autoplay, options.levels, options.orders);
    const bool hasGoal = options.levels || options.orders;
    const platform::Time& time = engine.GetTime();
    for (long frame = 0;
         hasGoal || (options.frames ? frame < *options.frames : time.GameTime() < options.seconds - 1e-9);
         ++frame) {
        const Bot::State state = bot.BeforeFrame();
        if (state == Bot::State::Done) {
            break;
        }
        if (state == Bot::State::Stalled) {
            platform::Log::Error(bot.StallMessage());
            return StallWatchdog::kExitStalled;
        }
        Frame(engine, audio);
    }
    return kExitOk;
}

// Plays until the run is over, for the bot or for the time asked; the exit status.
int RunLoop(const Options& options, platform::Engine& engine, device::audio::OpenAlOutput* audio) {
    if (options.autoplay) {
        return RunAutoplay(options, engine, audio);
    }
    RunFrames(options, engine, audio);
    return kExitOk;
}

void Finish(Session& session, int levelsPlayed) {
    if (session.trace) {
        session.trace->Write("summary", RunSummary::Fields(levelsPlayed, session.engine.GetStore()));
    }
    TARSEL::SingletonScriptableBase::BeginQuitting();
}

} // namespace

int GameRunner::Run(const Options& options) {
    RegisterGameTypes();
    Session session(options.seed);
    if (!StartListening(options, session) || !OpenStore(options, session)) {
        return kExitBadArguments;
    }
    if (!LoadScene(options, session.engine)) {
        return kExitBadData;
    }
    // After the scene's load, so the trace still opens with its scene line; read before the first frame.
    platform::Secrets::SetDeveloperPassword(device::DeveloperPasswordSource::Read());
    platform::Secrets::SetDeveloperPasswordHint(device::DeveloperPasswordSource::ProvisioningHint());
    const int firstLevel = GameManager::levelCounter;
    const int status = RunLoop(options, session.engine, session.audio.get());
    Finish(session, GameManager::levelCounter - firstLevel);
    return status;
}

} // namespace app
