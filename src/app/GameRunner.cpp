#include "app/GameRunner.h"

#include "app/AnalyticsRecorder.h"
#include "app/Assets.h"
#include "app/TraceWriter.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/RunSummary.h"
#include "device/DesktopWebOpener.h"
#include "device/DeveloperPasswordSource.h"
#include "device/SqliteKeyValueStore.h"
#include "device/StoreLocation.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SingletonScriptable.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/services/Secrets.h"
#include "platform/services/WebBrowser.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace app {
namespace {

// Removes a log sink when the run ends, however it ends.
class SinkGuard {
public:
    explicit SinkGuard(int id) : id_(id) {}
    ~SinkGuard() { platform::Log::RemoveSink(id_); }
    SinkGuard(const SinkGuard&) = delete;
    SinkGuard& operator=(const SinkGuard&) = delete;

private:
    int id_;
};

// Detaches the trace from the players, haptics and the browser (and the browser from its opener) before
// they go, however the run ends: the engine's last unload still stops what plays.
class ObserverGuard {
public:
    ObserverGuard() = default;
    ~ObserverGuard() {
        platform::AudioSource::SetObserver(nullptr);
        platform::Haptics::SetObserver(nullptr);
        platform::WebBrowser::SetObserver(nullptr);
        platform::WebBrowser::SetOpener(nullptr);
    }
    ObserverGuard(const ObserverGuard&) = delete;
    ObserverGuard& operator=(const ObserverGuard&) = delete;
};

void PrintLine(std::FILE* out, platform::LogLevel level, std::string_view message) {
    const std::string_view name = platform::LogLevelName(level);
    std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
}

// Opens the progress store; false when the location the player asked for can not be used.
bool OpenStore(const Options& options, platform::Engine& engine) {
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

void RunFrames(const Options& options, platform::Engine& engine) {
    if (options.frames) {
        engine.RunFrames(static_cast<int>(*options.frames));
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
        engine.Frame();
    }
}

// The bot acts before every frame; with a goal the run lasts until it is met or play stalls, else for the
// time or frames asked.
int RunAutoplay(const Options& options, platform::Engine& engine) {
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
        engine.Frame();
    }
    return kExitOk;
}

} // namespace

int GameRunner::Run(const Options& options) {
    RegisterGameTypes();
    platform::Engine engine(options.seed);

    std::unique_ptr<TraceWriter> trace;
    if (!options.tracePath.empty()) {
        std::string error;
        trace = TraceWriter::Open(options.tracePath, engine, error);
        if (!trace) {
            std::cerr << "hemline: " << error << "\n";
            return kExitBadArguments;
        }
    }
    const bool traceOnStdout = options.tracePath == "-";
    SinkGuard consoleSink(
        platform::Log::AddSink([traceOnStdout](platform::LogLevel level, std::string_view m) {
            if (level != platform::LogLevel::Info) {
                PrintLine(stderr, level, m);
            } else if (!traceOnStdout) {
                PrintLine(stdout, level, m);
            }
        }));
    SinkGuard traceSink(platform::Log::AddSink([&trace](platform::LogLevel level, std::string_view m) {
        if (trace) {
            trace->Write("log", {{"level", platform::LogLevelName(level)}, {"msg", m}});
        }
    }));

    // Sounds are traced by the clip's name: a player knows its clip, not the table entry it serves.
    ObserverGuard observers;
    if (trace) {
        platform::AudioSource::SetObserver(
            [&trace](const platform::AudioSource& source, platform::AudioEvent event) {
                trace->Write("sound", {{"action", event == platform::AudioEvent::Play ? "play" : "stop"},
                                       {"name", source.clip ? source.clip->Name() : std::string()}});
            });
        platform::Haptics::SetObserver([&trace](platform::HapticType type) {
            trace->Write("haptic", {{"type", platform::HapticTypeName(type)}});
        });
        platform::WebBrowser::SetObserver([&trace](const std::string& url) {
            trace->Write("url", {{"url", url}});
        });
    }
    // Only a run with a window opens the browser; a headless run just traces the address.
    if (!options.headless) {
        auto opener = std::make_shared<device::DesktopWebOpener>();
        platform::WebBrowser::SetOpener([opener](const std::string& url) { opener->Open(url); });
    }

    if (!OpenStore(options, engine)) {
        return kExitBadArguments;
    }
    // Beside the store, so a run with --store never writes into the player's own data folder.
    std::string analyticsError;
    const std::optional<std::string> analyticsFile =
        AnalyticsRecorder::FileBeside(options.storePath, analyticsError);
    if (!analyticsFile) {
        platform::Log::Warning("Analytics events are not kept: " + analyticsError + ".");
    }
    AnalyticsRecorder analytics(analyticsFile.value_or(""), trace.get());
    if (trace) {
        engine.GetStore().SetWriteListener([&trace](const std::string& key,
                                                    const std::variant<int, std::string>& v) {
            nlohmann::json value = std::holds_alternative<int>(v) ? nlohmann::json(std::get<int>(v))
                                                                  : nlohmann::json(std::get<std::string>(v));
            trace->Write("store", {{"key", key}, {"value", value}});
        });
    }

    // The settings asset is read on first use; check the shipped one now, so a broken file stops the
    // start instead of the game in the middle of play. The scene names its clips, so they come first.
    platform::Resources::SetRoot(Assets::Root() + "/resources");
    try {
        platform::Resources::LoadAll<TARSEL::GameSettings>();
        engine.GetAudioClips().Load(Assets::Root() + "/sounds/sounds.json");
    } catch (const platform::SceneFileError& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        return kExitBadData;
    }

    const std::string scenePath =
        options.scenePath.empty() ? Assets::Root() + "/scenes/shop.json" : options.scenePath;
    std::set<std::string> loaded;
    // The scene line comes first, so the set-up lines of a scene follow its load.
    engine.GetSceneManager().SetLoadStartedListener([&trace, &loaded](const std::string& name) {
        const bool again = !loaded.insert(name).second;
        if (trace) {
            trace->Write("scene", {{"event", again ? "reload" : "load"}, {"name", name}});
        }
    });
    try {
        const platform::SceneFile file = platform::SceneFile::Read(scenePath);
        engine.GetSceneManager().Register(file.SceneName(),
                                          [file](platform::Scene& scene) { file.Build(scene); });
        engine.GetSceneManager().Load(file.SceneName());
    } catch (const platform::SceneFileError& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        return kExitBadData;
    }

    // After the scene's load, so the trace still opens with its scene line; read before the first frame.
    platform::Secrets::SetDeveloperPassword(device::DeveloperPasswordSource::Read());
    const int firstLevel = GameManager::levelCounter;
    int status = kExitOk;
    if (options.autoplay) {
        status = RunAutoplay(options, engine);
    } else {
        RunFrames(options, engine);
    }
    if (trace) {
        trace->Write("summary",
                     RunSummary::Fields(GameManager::levelCounter - firstLevel, engine.GetStore()));
    }
    TARSEL::SingletonScriptableBase::BeginQuitting();
    return status;
}

} // namespace app
