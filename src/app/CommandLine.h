// CommandLine: the options of the hemline executable, parsed and checked.
#pragma once

#include "app/autoplay/AutoplayPolicy.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    // How the run plays: in a window at real speed, headless (nothing drawn or heard) or offscreen
    // (headless, with frames drawn into pictures).
    enum class Mode { Windowed, Headless, Offscreen };

    static constexpr double kDefaultSeconds = 5.0;
    static constexpr glm::ivec2 kDefaultSize{540, 960};

    bool headless = false;
    bool help = false;
    // A scene file; empty means the shop scene among the game's assets.
    std::string scenePath;
    // The progress store; empty means the user's data folder.
    std::string storePath;
    // Where the trace goes: a file, "-" for standard output, empty for none.
    std::string tracePath;
    std::uint32_t seed = 0;
    // Stop after this many seconds of game time, or after this many frames when given. A window plays
    // until it is closed unless one is given; the other runs stop after kDefaultSeconds.
    std::optional<double> seconds;
    std::optional<long> frames;
    // The bot plays with this policy.
    std::optional<AutoplayPolicy> autoplay;
    // With autoplay: stop once this many levels (Next presses) or orders are done, instead of the time.
    std::optional<long> levels;
    std::optional<long> orders;
    // The window's size in pixels, or the pictures'.
    std::optional<glm::ivec2> size;
    // One picture of the frame at game time `screenshotAt`.
    std::string screenshotPath;
    std::optional<double> screenshotAt;
    // A numbered series of pictures into a folder, one every `screenshotEvery` seconds of game time.
    std::optional<double> screenshotEvery;
    std::string screenshotFolder;
    // One order played by the bot with a picture of every stage: one sheet of labelled tiles, and/or one
    // file per stage in a folder.
    std::string contactSheetPath;
    std::string stagePicturesFolder;
    // A session file: every input the game takes in is written to `recordPath`; `replayPath`'s is played
    // back, at the frames it was recorded at.
    std::string recordPath;
    std::string replayPath;

    Mode GetMode() const;
    double Seconds() const { return seconds.value_or(kDefaultSeconds); }
    glm::ivec2 Size() const { return size.value_or(kDefaultSize); }
    bool TakesStagePictures() const { return !contactSheetPath.empty() || !stagePicturesFolder.empty(); }
};

class CommandLine {
public:
    // Parses the arguments after the program name; on a bad one returns nullopt with one clear message.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace app
