// CommandLine: the options of the hemline executable, parsed and checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "shop";
    std::uint32_t seed = 0;
    // Stop after this many seconds of game-clock time, or this many frames (whichever is given).
    double seconds = 5.0;
    std::optional<long> frames;
};

class CommandLine {
public:
    // Parses argv; on a bad argument returns nullopt and puts one clear message in `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace app
