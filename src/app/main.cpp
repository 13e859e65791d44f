// hemline: the game's executable. Until the window exists, every run is headless.
#include "app/CommandLine.h"
#include "app/ShopScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <cstdio>
#include <iostream>

namespace {

int RunHeadless(const app::Options& options) {
    platform::Engine engine(options.seed);
    const int sink = platform::Log::AddSink([](platform::LogLevel level, std::string_view message) {
        std::FILE* out = level == platform::LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(platform::LogLevelName(level).size()),
                     platform::LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
    });
    engine.GetSceneManager().Register("shop", app::BuildShopScene);
    if (!engine.GetSceneManager().Load(options.scene)) {
        platform::Log::RemoveSink(sink);
        return 1;
    }
    platform::Log::Info("Scene '" + options.scene + "' loaded with " +
                        std::to_string(engine.ActiveScene().ObjectCount()) + " objects.");
    if (options.frames) {
        engine.RunFrames(static_cast<int>(*options.frames));
    } else {
        engine.RunFor(options.seconds);
    }
    const platform::Time& time = engine.GetTime();
    platform::Log::Info("Ran " + std::to_string(time.FrameCount()) + " frames, " +
                        std::to_string(time.GameTime()) + " s of game time.");
    platform::Log::RemoveSink(sink);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "hemline: " << error << "\n" << app::CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    if (!options->headless) {
        std::cout << "hemline: the game window is not built yet; running the headless game instead.\n";
    }
    return RunHeadless(*options);
}
