/*
 * Turns the program's arguments into one Options value, or into nullopt and one error message.
 * Parse walks the arguments from left to right: ValueExpected says how many values follow an
 * option, and SetValue checks them and stores them, through the field lookups PathOption and
 * SecondsOption or in its own branches. Check judges the options together only after the walk, so
 * the order they were given in does not decide which combinations pass. The helpers share the
 * Options being filled and the error text, and the first failure ends the parse and drops the
 * half-filled Options.
 */
#include "app/CommandLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace app {
namespace {

// Sides of a window or picture: big enough to lay the UI out, small enough for any GL frame.
constexpr int kMinimumSide = 16;
// The range is also written out in the --size texts of ValueExpected and SetValue, which have to
// change along with these two constants.
constexpr int kMaximumSide = 4096;
// The most frames, levels or orders a run may ask for: what the engine's frame counter (a long) holds on
// every build, the browser's 32-bit one included. At 60 frames a second that is over a year of play.
constexpr long kMostCount = 2'147'483'647;

// The whole text has to be the number. from_chars skips no spaces, takes no plus sign and stops at
// the first character that does not fit, so "12x" leaves ptr short of end and is refused. An
// unsigned T also refuses "-1", and a number too large for T gives an error code instead of
// wrapping.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A finite number of seconds, above 0 (or from 0 when `zeroAllowed`).
bool ParseSeconds(const std::string& text, double& value, bool zeroAllowed) {
    // stod throws when the text holds no number or one outside the range of a double; both become
    // a plain false here.
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        // stod by itself would take "5s", stopping after the 5, and would also take "inf" and
        // "nan". The length comparison refuses the first and isfinite the other two.
        return used == text.size() && std::isfinite(value) && (value > 0.0 || (zeroAllowed && value == 0.0));
    } catch (const std::exception&) {
        return false;
    }
}

// "WxH" with both sides in range.
bool ParseSize(const std::string& text, glm::ivec2& size) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // "540x960" splits at index 3 into "540" and "960". A second x stays in the height's text and
    // fails there, as does a missing side, which leaves an empty text. The width may already be
    // written when the height fails, so the caller passes a scratch value.
    return ParseNumber(text.substr(0, x), size.x) && ParseNumber(text.substr(x + 1), size.y) &&
           size.x >= kMinimumSide && size.y >= kMinimumSide && size.x <= kMaximumSide &&
           size.y <= kMaximumSide;
}

// What an option that takes values expects after it, and how many values it takes.
struct Expected {
    // Worded to fit in the middle of a sentence: "option --scene expects a file name after it".
    std::string what;
    std::size_t values = 1;
};

// What `arg` expects after it; nullopt for an option that takes no value, or none at all.
std::optional<Expected> ValueExpected(const std::string& arg) {
    // An option has to be listed here to be accepted at all: Parse reports whatever gets nullopt
    // as unknown. The two options without values, --headless and --help, are handled before this
    // is asked.
    if (arg == "--scene" || arg == "--store" || arg == "--screenshot" || arg == "--contact-sheet" ||
        arg == "--record" || arg == "--replay") {
        return Expected{.what = "a file name"};
    }
    if (arg == "--stage-pictures") {
        return Expected{.what = "a folder"};
    }
    if (arg == "--trace") {
        return Expected{.what = "a file name or -"};
    }
    if (arg == "--seed") {
        return Expected{.what = "a whole number from 0 to 4294967295"};
    }
    if (arg == "--seconds") {
        return Expected{.what = "a positive number of seconds"};
    }
    if (arg == "--at") {
        return Expected{.what = "a number of seconds from 0"};
    }
    if (arg == "--screenshot-every") {
        return Expected{.what = "a positive number of seconds and a folder", .values = 2};
    }
    if (arg == "--frames" || arg == "--levels" || arg == "--orders") {
        return Expected{.what = "a whole number from 1 to 2147483647"};
    }
    if (arg == "--size") {
        return Expected{.what = "a size WxH from 16x16 to 4096x4096"};
    }
    if (arg == "--autoplay") {
        // The trailing comma closes the list of names, since Parse goes on with " after it".
        return Expected{.what = "a policy, " + AutoplayPolicy::Names() + ","};
    }
    return std::nullopt;
}

// The field that holds the option's path, or null when its first value is not a path.
// --screenshot-every is left out although it takes a folder, because its seconds come first.
std::string* PathOption(Options& options, const std::string& arg) {
    if (arg == "--scene") {
        return &options.scenePath;
    }
    if (arg == "--store") {
        return &options.storePath;
    }
    if (arg == "--trace") {
        return &options.tracePath;
    }
    if (arg == "--screenshot") {
        return &options.screenshotPath;
    }
    if (arg == "--contact-sheet") {
        return &options.contactSheetPath;
    }
    if (arg == "--stage-pictures") {
        return &options.stagePicturesFolder;
    }
    if (arg == "--record") {
        return &options.recordPath;
    }
    if (arg == "--replay") {
        return &options.replayPath;
    }
    return nullptr;
}

// The fields are optionals so that the later checks can tell an option that was given from one
// that was not.
std::optional<double>* SecondsOption(Options& options, const std::string& arg) {
    if (arg == "--seconds") {
        return &options.seconds;
    }
    if (arg == "--at") {
        return &options.screenshotAt;
    }
    if (arg == "--screenshot-every") {
        return &options.screenshotEvery;
    }
    return nullptr;
}

// Sets an option whose value is a file, a folder or a number of seconds; false when `arg` is another.
bool SetPathOrSeconds(Options& options, const std::string& arg, const std::vector<std::string>& values,
                      std::string& error) {
    if (std::string* path = PathOption(options, arg)) {
        if (values[0].empty()) {
            // Reading through the optional is sound because Parse has already found this option in
            // ValueExpected.
            error = "option " + arg + " expects " + ValueExpected(arg)->what + ", got an empty one";
            return false;
        }
        *path = values[0];
        return true;
    }
    // Not null here: SetValue sends only options that one of the two lookups knows, and the path
    // options have returned above.
    std::optional<double>* seconds = SecondsOption(options, arg);
    double value = 0.0;
    // At 0 the picture is of the scene as it loads, before any frame has played.
    if (!ParseSeconds(values[0], value, arg == "--at")) {
        error = "option " + arg + " expects " +
                (arg == "--at" ? "a number of seconds from 0" : "a positive number of seconds") + ", got '" +
                values[0] + "'";
        return false;
    }
    *seconds = value;
    // The only option with two values; Parse has made sure that values[1] exists.
    if (arg == "--screenshot-every") {
        if (values[1].empty()) {
            error = "option --screenshot-every expects a folder after its seconds, got an empty one";
            return false;
        }
        options.screenshotFolder = values[1];
    }
    return true;
}

// Sets the option `arg` (one that takes values) from `values`; false, with `error` saying why, when they
// do not fit.
bool SetValue(Options& options, const std::string& arg, const std::vector<std::string>& values,
              std::string& error) {
    if (PathOption(options, arg) != nullptr || SecondsOption(options, arg) != nullptr) {
        return SetPathOrSeconds(options, arg, values, error);
    }
    const std::string& v = values[0];
    if (arg == "--seed") {
        // The range comes from the field's type, 32 bits unsigned: 4294967295 fits, while
        // 4294967296 and -1 fail in ParseNumber.
        if (!ParseNumber(v, options.seed)) {
            error = "option --seed expects a whole number from 0 to 4294967295, got '" + v + "'";
            return false;
        }
        return true;
    }
    if (arg == "--size") {
        // Parsed into a local, so a size refused halfway never reaches the options.
        glm::ivec2 size{0, 0};
        if (!ParseSize(v, size)) {
            error = "option --size expects a size WxH from 16x16 to 4096x4096, got '" + v + "'";
            return false;
        }
        options.size = size;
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
    // --frames, --levels and --orders: a count. Parsed wider than it is kept, so that no value wraps into
    // range.
    long long count = 0;
    // "0" and "-3" parse and fail the lower bound; "2147483648" parses and fails the upper one.
    // Whatever was not handled above lands here, and the assignment below gives any name but
    // --frames and --levels to orders, so a new option with a value needs its own branch before
    // this point.
    if (!ParseNumber(v, count) || count <= 0 || count > kMostCount) {
        error = "option " + arg + " expects a whole number from 1 to " + std::to_string(kMostCount) +
                ", got '" + v + "'";
        return false;
    }
    (arg == "--frames"   ? options.frames
     : arg == "--levels" ? options.levels
                         : options.orders) = static_cast<long>(count);
    return true;
}

// The picture option that decides how the run ends, if any: the first of them given.
std::string PictureOption(const Options& options) {
    // The first in the order of these tests, not in the order of the command line.
    if (!options.screenshotPath.empty()) {
        return "--screenshot";
    }
    if (options.screenshotEvery) {
        return "--screenshot-every";
    }
    if (!options.contactSheetPath.empty()) {
        return "--contact-sheet";
    }
    if (!options.stagePicturesFolder.empty()) {
        return "--stage-pictures";
    }
    return "";
}

// The options that end a run, given; none when the run ends by default.
std::string EndOption(const Options& options) {
    // Names a single option even when several were given, which is enough for the message in
    // CheckPictures.
    if (options.seconds) {
        return "--seconds";
    }
    if (options.frames) {
        return "--frames";
    }
    if (options.levels) {
        return "--levels";
    }
    return options.orders ? "--orders" : "";
}

// The picture options: one kind per run, each with what it needs and nothing that ends the run otherwise.
bool CheckPictures(const Options& options, std::string& error) {
    const std::string picture = PictureOption(options);
    // The contact sheet and the stage pictures count as one kind, since both show the same single
    // order and may be asked for together.
    const int kinds = (options.screenshotPath.empty() ? 0 : 1) + (options.screenshotEvery ? 1 : 0) +
                      (options.TakesStagePictures() ? 1 : 0);
    if (kinds > 1) {
        // With two kinds or more, the first one is --screenshot or --screenshot-every. The other
        // is therefore --screenshot-every if the first is --screenshot and both were given, and
        // otherwise one of the stage picture options.
        error =
            "option " + picture + " does not go with " +
            (picture == "--screenshot" && options.screenshotEvery ? "--screenshot-every"
                                                                  : "--contact-sheet or --stage-pictures") +
            ": one kind of pictures per run";
        return false;
    }
    if (options.screenshotAt && options.screenshotPath.empty()) {
        error = "option --at needs --screenshot";
        return false;
    }
    if (!options.screenshotPath.empty() && !options.screenshotAt) {
        error = "option --screenshot needs --at SECONDS, the game time of the picture";
        return false;
    }
    const std::string end = EndOption(options);
    // --screenshot-every is not held back here: its series runs over the length that --seconds,
    // --frames, --levels or --orders sets.
    if (!end.empty() && (picture == "--screenshot" || options.TakesStagePictures())) {
        error = "option " + end + " does not go with " + picture + ", which " +
                (picture == "--screenshot" ? "ends the run at --at" : "plays one order");
        return false;
    }
    // --headless together with a picture option passes, because the size is then that of the
    // pictures.
    if (options.size && options.headless && picture.empty()) {
        error = "option --size needs a window or pictures: --headless alone draws nothing";
        return false;
    }
    return true;
}

// A replay plays its own input on its own seed; sessions are recorded and replayed headless or in a window.
bool CheckSessions(const Options& options, bool seedGiven, std::string& error) {
    const std::string session = !options.replayPath.empty() ? "--replay" : "--record";
    // seedGiven is passed in because options.seed is 0 both without --seed and after "--seed 0",
    // and the second has to be refused too.
    if (!options.replayPath.empty() && (options.autoplay || seedGiven)) {
        error = std::string("option --replay does not go with ") +
                (options.autoplay ? "--autoplay" : "--seed") +
                ": the replay plays the recorded input on the recorded seed";
        return false;
    }
    if ((!options.replayPath.empty() || !options.recordPath.empty()) && !PictureOption(options).empty()) {
        error = "option " + session + " does not go with " + PictureOption(options) +
                ": sessions are recorded and replayed headless or in a window";
        return false;
    }
    return true;
}

// What the options ask for together makes sense.
bool Check(const Options& options, bool seedGiven, std::string& error) {
    // Runs before Parse fills in a policy for stage pictures, so only an --autoplay from the
    // command line counts.
    if ((options.levels || options.orders) && !options.autoplay) {
        error = std::string("option ") + (options.levels ? "--levels" : "--orders") + " needs --autoplay";
        return false;
    }
    // The && stops at the first check that fails, so its message is not overwritten by the second.
    return CheckPictures(options, error) && CheckSessions(options, seedGiven, error);
}

} // namespace

// Pictures win over --headless. screenshotAt need not be asked about, because Check lets it
// through only together with a screenshot path.
Options::Mode Options::GetMode() const {
    if (!screenshotPath.empty() || screenshotEvery || TakesStagePictures()) {
        return Mode::Offscreen;
    }
    return headless ? Mode::Headless : Mode::Windowed;
}

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The walk goes on after --help, so a bad argument behind it still fails the parse.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        const std::optional<Expected> expected = ValueExpected(arg);
        if (!expected) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        // The last value sits at i + values, which has to be a valid index: "--screenshot-every 2"
        // alone gives 0 + 2 >= 2 and is refused. What follows is taken as the value even if it
        // looks like an option, so "--scene --headless" names a scene file "--headless".
        if (i + expected->values >= args.size()) {
            error = "option " + arg + " expects " + expected->what + " after it";
            return std::nullopt;
        }
        const std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                              args.begin() +
                                                  static_cast<std::ptrdiff_t>(i + 1 + expected->values));
        // Steps onto the last value; the loop's own ++i then reaches the next option. When an
        // option is repeated, the later value replaces the earlier one.
        i += expected->values;
        seedGiven = seedGiven || arg == "--seed";
        if (!SetValue(options, arg, values, error)) {
            return std::nullopt;
        }
    }
    if (!Check(options, seedGiven, error)) {
        return std::nullopt;
    }
    // Has to come after Check, which would take the order count set here for an --orders from the
    // command line and refuse it beside stage pictures.
    if (options.TakesStagePictures()) {
        // One whole order, played by the bot.
        options.autoplay = options.autoplay.value_or(AutoplayPolicy());
        options.orders = 1;
    }
    return options;
}

// The defaults and exit statuses are typed into the text by hand, so a change to kDefaultSeconds,
// kDefaultSize or ExitStatus has to be made here as well.
std::string CommandLine::Usage() {
    return "usage: hemline [--headless] [--scene PATH] [--store PATH] [--trace FILE|-] [--seed N]\n"
           "               [--seconds S | --frames N] [--autoplay POLICY [--levels N | --orders N]]\n"
           "               [--size WxH] [--screenshot FILE --at S | --screenshot-every S FOLDER |\n"
           "                --contact-sheet FILE | --stage-pictures FOLDER] [--record FILE] [--replay FILE]\n"
           "  with no option the game opens its window and plays until the window is closed\n"
           "  --headless     run without a window or audio device, as fast as the processor allows,\n"
           "                 on the fixed frame time\n"
           "  --scene PATH   the scene file to start in (default: the shop, assets/scenes/shop.json)\n"
           "  --store PATH   the progress store (default: $XDG_DATA_HOME/hemline/progress.db, else\n"
           "                 ~/.local/share/hemline/progress.db)\n"
           "  --trace FILE   write what a player or an outside service would observe, one JSON object\n"
           "                 per line, to FILE (- for standard output)\n"
           "  --seed N       seed of the game's random numbers (default: 0)\n"
           "  --seconds S    stop after S seconds of game time (default: 5 without a window; a window\n"
           "                 plays until it is closed)\n"
           "  --frames N     stop after N frames instead (a window closes after them)\n"
           "  --autoplay POLICY  a bot plays through the pointer, as a person would (in the window at\n"
           "                 real speed); POLICY is perfect (every stage right), tight (the wrist noted\n"
           "                 outside its perfect zone), wrong (a wrong outfit first at every entry, then a\n"
           "                 retry) or skirt (the skirt at a conference)\n"
           "  --levels N     autoplay: stop once N levels are completed (N presses of Next) and the next\n"
           "                 level has begun, instead of after --seconds or --frames\n"
           "  --orders N     autoplay: the same after N customer orders\n"
           "  --size WxH     the window's size, or the pictures' (default: 540x960)\n"
           "  --screenshot FILE --at S  play on the fixed frame time without a window until S seconds of\n"
           "                 game time (0: the scene as it loads), draw that frame offscreen and write\n"
           "                 it to FILE as a PNG\n"
           "  --screenshot-every S FOLDER  the same every S seconds of game time over the run, into\n"
           "                 FOLDER as 0001.png, 0002.png, ...\n"
           "  --contact-sheet FILE  the bot (perfect unless --autoplay says otherwise) plays one order\n"
           "                 offscreen; FILE gets one labelled picture of every stage, side by side\n"
           "  --stage-pictures FOLDER  the same order, one PNG per stage into FOLDER (entry.png, ...)\n"
           "  --record FILE  write every input the game takes in (the pointer, focus, frame times) with its\n"
           "                 frame to FILE, one JSON object per line, after a header with the seed and "
           "version\n"
           "  --replay FILE  play a recorded session back at its frames, on its seed, until its end (in a\n"
           "                 window the mouse is then ignored); a bad file is refused before anything plays\n"
           "exit status: 0 when the run ends as asked (or its window is closed), 2 for bad arguments, a\n"
           "picture, trace or recording that can not be written, a refused store (not the game's,\n"
           "unreadable, newer, in use by another game, or one file for two outputs), a refused session to\n"
           "replay or no display for the window, 3 for a bad scene or data file, 4 when an autoplay run\n"
           "stalls (nothing advances for 120 s of game time), 5 when there is no OpenGL ES 3 context to\n"
           "draw with, 6 when the memory runs out\n";
}

} // namespace app
