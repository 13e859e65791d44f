#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value) && value > 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " expects " + what + " after it";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--scene" || arg == "--store" || arg == "--trace") {
            const std::string* v = value(arg == "--trace" ? "a file name or -" : "a file name");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (v->empty()) {
                error = "option " + arg + " expects a file name, got an empty one";
                return std::nullopt;
            }
            (arg == "--scene"   ? options.scenePath
             : arg == "--store" ? options.storePath
                                : options.tracePath) = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a whole number from 0 to 4294967295");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseNumber(*v, options.seed)) {
                error = "option --seed expects a whole number from 0 to 4294967295, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            const std::string* v = value("a positive number of seconds");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseSeconds(*v, options.seconds)) {
                error = "option --seconds expects a positive number of seconds, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const std::string* v = value("a positive whole number");
            if (v == nullptr) {
                return std::nullopt;
            }
            long frames = 0;
            if (!ParseNumber(*v, frames) || frames <= 0) {
                error = "option --frames expects a positive whole number, got '" + *v + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string CommandLine::Usage() {
    return "usage: hemline [--headless] [--scene PATH] [--store PATH] [--trace FILE|-] [--seed N]\n"
           "               [--seconds S | --frames N]\n"
           "  --headless     run without a window or audio device, as fast as the processor allows,\n"
           "                 on the fixed frame time\n"
           "  --scene PATH   the scene file to start in (default: the shop, assets/scenes/shop.json)\n"
           "  --store PATH   the progress store (default: $XDG_DATA_HOME/hemline/progress.db, else\n"
           "                 ~/.local/share/hemline/progress.db)\n"
           "  --trace FILE   write what a player or an outside service would observe, one JSON object\n"
           "                 per line, to FILE (- for standard output)\n"
           "  --seed N       seed of the game's random numbers (default: 0)\n"
           "  --seconds S    headless: stop after S seconds of game time (default: 5)\n"
           "  --frames N     headless: stop after N frames instead\n"
           "exit status: 0 when the run ends as asked, 2 for bad arguments, 3 for a bad scene or\n"
           "settings file\n";
}

} // namespace app
