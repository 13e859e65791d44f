// CommandLine: the options of the hemline executable, parsed and checked.
#pragma once

#include "app/autoplay/AutoplayPolicy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    // A scene file; empty means the shop scene among the game's assets.
    std::string scenePath;
    // The progress store; empty means the user's data folder.
    std::string storePath;
    // Where the trace goes: a file, "-" for standard output, empty for none.
    std::string tracePath;
    std::uint32_t seed = 0;
    // Stop after this many seconds of game time, or after this many frames when given.
    double seconds = 5.0;
    std::optional<long> frames;
    // Headless only: the bot plays with this policy.
    std::optional<AutoplayPolicy> autoplay;
    // With autoplay: stop once this many levels (Next presses) or orders are done, instead of the time.
    std::optional<long> levels;
    std::optional<long> orders;
};

class CommandLine {
public:
    // Parses the arguments after the program name; on a bad one returns nullopt with one clear message.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace app
