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

// What an option that takes a value expects after it; nullopt for any other argument.
std::optional<std::string> ValueExpected(const std::string& arg) {
    if (arg == "--scene" || arg == "--store") {
        return "a file name";
    }
    if (arg == "--trace") {
        return "a file name or -";
    }
    if (arg == "--seed") {
        return "a whole number from 0 to 4294967295";
    }
    if (arg == "--seconds") {
        return "a positive number of seconds";
    }
    if (arg == "--frames" || arg == "--levels" || arg == "--orders") {
        return "a positive whole number";
    }
    if (arg == "--autoplay") {
        return "a policy, " + AutoplayPolicy::Names() + ",";
    }
    return std::nullopt;
}

// Sets the option `arg` (one that takes a value) from `v`; false, with `error` saying why, when `v` does not
// fit.
bool SetValue(Options& options, const std::string& arg, const std::string& v, std::string& error) {
    if (arg == "--scene" || arg == "--store" || arg == "--trace") {
        if (v.empty()) {
            error = "option " + arg + " expects a file name, got an empty one";
            return false;
        }
        (arg == "--scene" ? options.scenePath : arg == "--store" ? options.storePath : options.tracePath) = v;
        return true;
    }
    if (arg == "--seed") {
        if (!ParseNumber(v, options.seed)) {
            error = "option --seed expects a whole number from 0 to 4294967295, got '" + v + "'";
            return false;
        }
        return true;
    }
    if (arg == "--seconds") {
        if (!ParseSeconds(v, options.seconds)) {
            error = "option --seconds expects a positive number of seconds, got '" + v + "'";
            return false;
        }
        return true;
    }
    if (arg == "--autoplay") {
        options.autoplay = AutoplayPolicy::Parse(v);
        if (!options.autoplay) {
            error = "option --autoplay expects a policy, " + AutoplayPolicy::Names() + ", got '" + v + "'";
            return false;
        }
        return true;
    }
    // --frames, --levels and --orders: a count.
    long count = 0;
    if (!ParseNumber(v, count) || count <= 0) {
        error = "option " + arg + " expects a positive whole number, got '" + v + "'";
        return false;
    }
    (arg == "--frames" ? options.frames : arg == "--levels" ? options.levels : options.orders) = count;
    return true;
}

} // namespace

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        const std::optional<std::string> expected = ValueExpected(arg);
        if (!expected) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " expects " + *expected + " after it";
            return std::nullopt;
        }
        if (!SetValue(options, arg, args[++i], error)) {
            return std::nullopt;
        }
    }
    if (options.autoplay && !options.headless) {
        error = "option --autoplay needs --headless";
        return std::nullopt;
    }
    if ((options.levels || options.orders) && !options.autoplay) {
        error = std::string("option ") + (options.levels ? "--levels" : "--orders") + " needs --autoplay";
        return std::nullopt;
    }
    return options;
}

std::string CommandLine::Usage() {
    return "usage: hemline [--headless] [--scene PATH] [--store PATH] [--trace FILE|-] [--seed N]\n"
           "               [--seconds S | --frames N] [--autoplay POLICY [--levels N | --orders N]]\n"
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
           "  --autoplay POLICY  headless: a bot plays through the pointer, as a person would; POLICY is\n"
           "                 perfect (every stage right), tight (the wrist noted outside its perfect\n"
           "                 zone), wrong (a wrong outfit first at every entry, then a retry) or skirt\n"
           "                 (the skirt at a conference)\n"
           "  --levels N     autoplay: stop once N levels are completed (N presses of Next) and the next\n"
           "                 level has begun, instead of after --seconds or --frames\n"
           "  --orders N     autoplay: the same after N customer orders\n"
           "exit status: 0 when the run ends as asked, 2 for bad arguments, 3 for a bad scene or\n"
           "settings file, 4 when an autoplay run stalls (nothing advances for 120 s of game time)\n";
}

} // namespace app
