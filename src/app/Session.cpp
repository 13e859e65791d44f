#include "app/Session.h"

#include "app/Assets.h"
#include "app/ExitStatus.h"
#include "app/GameData.h"
#include "app/PlatformServices.h"
#include "app/autoplay/RunSummary.h"
#include "device/FileIdentity.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SingletonScriptable.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneFileError.h"
#include "platform/services/Secrets.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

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

// True when no two of the files the run writes are one file: the trace is opened (and emptied) before the
// store, so `--store X --trace X` would wipe the player's progress. The message names both and the file.
bool OutputsAreDistinct(const Options& options) {
    std::vector<std::pair<std::string, std::string>> outputs;
    auto add = [&outputs](const char* what, const std::string& path) {
        if (!path.empty()) {
            outputs.emplace_back(what, path);
        }
    };
    add("--store", options.storePath);
    if (!options.storePath.empty()) {
        std::string unused;
        add("the analytics file beside --store",
            AnalyticsRecorder::FileBeside(options.storePath, unused).value_or(""));
    }
    add("--trace", options.tracePath == "-" ? std::string() : options.tracePath);
    add("--screenshot", options.screenshotPath);
    add("--contact-sheet", options.contactSheetPath);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (device::FileIdentity::Same(outputs[i].second, outputs[j].second)) {
                std::cerr << "hemline: " << outputs[i].first << " and " << outputs[j].first
                          << " name the same file (" << outputs[j].second
                          << "); each output needs a file of its own, and nothing was written.\n";
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::unique_ptr<Session> Session::Open(const Options& options, bool onDesktop, int& status,
                                       std::optional<glm::ivec2> screen) {
    if (!OutputsAreDistinct(options)) {
        status = kExitBadArguments;
        return nullptr;
    }
    RegisterGameTypes();
    auto session = std::make_unique<Session>(Token{}, options.seed);
    if (screen) {
        platform::Screen::SetSize(screen->x, screen->y);
    }
    if (!session->StartListening(options, onDesktop) || !session->OpenStore(options)) {
        status = kExitBadArguments;
        return nullptr;
    }
    if (!LoadScene(options, session->engine_)) {
        status = kExitBadData;
        return nullptr;
    }
    // After the scene's load, so the trace still opens with its scene line; read before the first frame.
    platform::Secrets::SetDeveloperPassword(PlatformServices::DeveloperPassword());
    platform::Secrets::SetDeveloperPasswordHint(PlatformServices::DeveloperPasswordHint());
    session->firstLevel_ = GameManager::levelCounter;
    status = kExitOk;
    return session;
}

Session::Session(Token /*token*/, std::uint32_t seed) : engine_(seed) {}

// The console, the trace and (on the desktop) the browser and the sound listen to the engine, in that
// order; false when the trace can not be written.
bool Session::StartListening(const Options& options, bool onDesktop) {
    console_ = std::make_unique<ConsoleLog>(engine_, options.tracePath != "-");
    if (!options.tracePath.empty()) {
        std::string error;
        trace_ = TraceWriter::Open(options.tracePath, engine_, error);
        if (!trace_) {
            std::cerr << "hemline: " << error << "\n";
            return false;
        }
    }
    if (onDesktop) {
        opener_ = PlatformServices::MakeWebOpener();
        openerListening_ = engine_.AddListener(*opener_);
        audio_ = device::audio::OpenAlOutput::Open(engine_);
    }
    return true;
}

// The progress store, and the analytics file beside it; false as for OpenProgressStore.
bool Session::OpenStore(const Options& options) {
    if (!PlatformServices::OpenProgressStore(options, engine_)) {
        return false;
    }
    // Beside the store, so a run with --store never writes into the player's own data folder.
    std::string analyticsError;
    const std::optional<std::string> analyticsFile = PlatformServices::AnalyticsFile(options, analyticsError);
    if (!analyticsFile) {
        platform::Log::Warning("Analytics events are not kept: " + analyticsError + ".");
    }
    analytics_ = std::make_unique<AnalyticsRecorder>(engine_, analyticsFile.value_or(""), trace_.get());
    return true;
}

void Session::Finish() {
    if (trace_) {
        trace_->Write("summary",
                      RunSummary::Fields(GameManager::levelCounter - firstLevel_, engine_.GetStore()));
    }
    TARSEL::SingletonScriptableBase::BeginQuitting();
}

} // namespace app
