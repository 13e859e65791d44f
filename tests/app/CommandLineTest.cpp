/*
 * Checks how the program's arguments become its options. Each test hands Parse a list of words,
 * without the program's name, and gets back either a filled Options or an empty result with one
 * message in `error`. The fields of Options hold what was asked for, while GetMode, Size and
 * Seconds work out what the run uses, defaults included. The accepted combinations come first,
 * from plain values through pictures and modes to the bot's goals and the defaults; the long table
 * at the end pins the exact message for each refused one.
 */
#include "app/CommandLine.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

using app::CommandLine;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        CommandLine::Parse({"--headless", "--scene", "fixture.json", "--store", "p.db", "--trace", "-",
                            "--seed", "4294967295", "--seconds", "2.5", "--frames", "7"},
                           error);
    // The result has to be checked before it is dereferenced below; on failure the parser's own
    // message is shown.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scenePath, "fixture.json");
    EXPECT_EQ(options->storePath, "p.db");
    EXPECT_EQ(options->tracePath, "-");
    // The largest 32-bit unsigned number, the top of the range. One more, 4294967296, is refused
    // in the table of bad arguments.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->frames, 7);
    // The largest 32-bit signed number, so the limit itself is accepted and 2147483648 is the
    // first to be refused.
    const auto longest = CommandLine::Parse({"--headless", "--frames", "2147483647"}, error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(longest->frames, 2147483647) << "the most frames a run may ask for";
}

TEST(CommandLineTest, ReadsTheSessionOptions) {
    std::string error;
    const auto recorded = CommandLine::Parse(
        {"--headless", "--autoplay", "perfect", "--record", "s.jsonl", "--seed", "7"}, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->recordPath, "s.jsonl");
    // Recording leaves the mode alone: --headless decides here, and the replay below, without it,
    // runs in the window.
    EXPECT_EQ(recorded->GetMode(), app::Options::Mode::Headless);
    // A replay brings its own input and seed, so it is given neither --autoplay nor --seed here;
    // both are refused beside it.
    const auto replayed = CommandLine::Parse({"--replay", "s.jsonl", "--record", "again.jsonl"}, error);
    ASSERT_TRUE(replayed) << error;
    EXPECT_EQ(replayed->replayPath, "s.jsonl");
    EXPECT_EQ(replayed->recordPath, "again.jsonl") << "a replay can be recorded again";
    EXPECT_EQ(replayed->GetMode(), app::Options::Mode::Windowed);
}

TEST(CommandLineTest, ReadsThePictureOptions) {
    std::string error;
    // --at belongs to --screenshot, and each is refused without the other. The size reads as
    // width, then height.
    const auto shot = CommandLine::Parse(
        {"--screenshot", "shot.png", "--at", "12.5", "--size", "270x480", "--autoplay", "tight"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotPath, "shot.png");
    EXPECT_EQ(shot->screenshotAt, 12.5);
    EXPECT_EQ(shot->Size(), glm::ivec2(270, 480));
    // Compared with an option that may be unset, so this also fails if no policy was read.
    EXPECT_EQ(shot->autoplay, app::AutoplayPolicy(app::AutoplayPolicy::Kind::Tight));

    // Zero is a valid time for a picture, though --seconds refuses it as a length for a run.
    const auto first = CommandLine::Parse({"--screenshot", "first.png", "--at", "0"}, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->screenshotAt, 0.0) << "the scene as it loads";

    // This option takes two words, the interval and the folder. --seconds may go with it because a
    // series has no end of its own, unlike a single screenshot.
    const auto series = CommandLine::Parse({"--screenshot-every", "0.5", "shots", "--seconds", "3"}, error);
    ASSERT_TRUE(series) << error;
    EXPECT_EQ(series->screenshotEvery, 0.5);
    EXPECT_EQ(series->screenshotFolder, "shots");
    EXPECT_EQ(series->Size(), glm::ivec2(540, 960)) << "portrait, the default window's size";

    // The sheet and the stage pictures count as one kind of pictures, so they may be asked for
    // together. Neither a policy nor a goal is given, so both values checked below are filled in
    // by the parser.
    const auto sheet =
        CommandLine::Parse({"--contact-sheet", "sheet.png", "--stage-pictures", "pictures"}, error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->contactSheetPath, "sheet.png");
    EXPECT_EQ(sheet->stagePicturesFolder, "pictures");
    EXPECT_EQ(sheet->autoplay, app::AutoplayPolicy(app::AutoplayPolicy::Kind::Perfect)) << "the bot plays";
    EXPECT_EQ(sheet->orders, 1) << "one whole order";
    // A policy that is given wins over the filled-in Perfect.
    const auto wrongSheet =
        CommandLine::Parse({"--contact-sheet", "sheet.png", "--autoplay", "wrong"}, error);
    ASSERT_TRUE(wrongSheet) << error;
    EXPECT_EQ(wrongSheet->autoplay, app::AutoplayPolicy(app::AutoplayPolicy::Kind::Wrong));
}

TEST(CommandLineTest, TheOptionsChooseHowTheRunPlays) {
    using Mode = app::Options::Mode;
    struct Case {
        std::vector<std::string> args;
        Mode mode;
    };
    // The rule the cases trace: a picture option means Offscreen, even with --headless beside it;
    // otherwise --headless means Headless; what is left is Windowed. The bot, the size and the
    // frame count don't change the mode.
    const Case cases[] = {
        {.args = {}, .mode = Mode::Windowed},
        {.args = {"--autoplay", "perfect", "--orders", "1"}, .mode = Mode::Windowed},
        {.args = {"--size", "1080x1920", "--frames", "3"}, .mode = Mode::Windowed},
        {.args = {"--headless"}, .mode = Mode::Headless},
        {.args = {"--screenshot", "a.png", "--at", "1"}, .mode = Mode::Offscreen},
        {.args = {"--headless", "--screenshot", "a.png", "--at", "1"}, .mode = Mode::Offscreen},
        {.args = {"--screenshot-every", "1", "shots"}, .mode = Mode::Offscreen},
        {.args = {"--contact-sheet", "sheet.png"}, .mode = Mode::Offscreen},
        {.args = {"--stage-pictures", "pictures"}, .mode = Mode::Offscreen},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        // The printed argument list tells which case failed, as the loop shares one line for all
        // of them.
        EXPECT_EQ(options->GetMode(), c.mode) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, ReadsTheAutoplayPolicyAndItsGoal) {
    struct Case {
        std::vector<std::string> args;
        app::AutoplayPolicy::Kind policy;
        // Unset means that the option wasn't given. Two unset optionals compare equal, so a case
        // also proves that the goal it leaves out stays out.
        std::optional<long> levels, orders;
    };
    // The options come in different orders, with --headless first or last and the goal before or
    // after --autoplay, since their place must not matter.
    const Case cases[] = {
        {.args = {"--headless", "--autoplay", "perfect", "--levels", "3"},
         .policy = app::AutoplayPolicy::Kind::Perfect,
         .levels = 3,
         .orders = {}},
        {.args = {"--autoplay", "skirt", "--orders", "2", "--headless"},
         .policy = app::AutoplayPolicy::Kind::Skirt,
         .levels = {},
         .orders = 2},
        {.args = {"--headless", "--autoplay", "tight"},
         .policy = app::AutoplayPolicy::Kind::Tight,
         .levels = {},
         .orders = {}},
        {.args = {"--headless", "--orders", "1", "--autoplay", "wrong"},
         .policy = app::AutoplayPolicy::Kind::Wrong,
         .levels = {},
         .orders = 1},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        // The policy is read through the optional on the next line, so it has to be there.
        ASSERT_TRUE(options->autoplay);
        EXPECT_EQ(options->autoplay->GetKind(), c.policy);
        EXPECT_EQ(options->levels, c.levels);
        EXPECT_EQ(options->orders, c.orders);
    }
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, error)->autoplay) << "no bot unless asked";
}

TEST(CommandLineTest, DefaultsRunTheShopWithTheUsersStoreForFiveSecondsOffTheWindow) {
    std::string error;
    // No arguments at all is a valid command line, not an error.
    const auto options = CommandLine::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_TRUE(options->scenePath.empty()) << "the shop among the assets";
    EXPECT_TRUE(options->storePath.empty()) << "the user's data folder";
    EXPECT_TRUE(options->tracePath.empty());
    // The field stays unset while Seconds() answers 5, so the code that runs a window can tell a
    // length that was asked for from the default.
    EXPECT_FALSE(options->seconds) << "a window plays until it is closed";
    EXPECT_DOUBLE_EQ(options->Seconds(), 5.0) << "the other runs stop after five seconds";
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->Size(), glm::ivec2(540, 960));
}

TEST(CommandLineTest, TheBotPlaysInTheWindowToo) {
    std::string error;
    // Same bot options as in the headless cases; the bot needs no --headless to be accepted.
    const auto options = CommandLine::Parse({"--autoplay", "perfect", "--orders", "2"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->autoplay, app::AutoplayPolicy(app::AutoplayPolicy::Kind::Perfect));
    EXPECT_EQ(options->orders, 2);
}

TEST(CommandLineTest, BadArgumentsGetOneMessageNamingThem) {
    // The message is compared whole, so a changed word or range in the parser has to be changed
    // here too.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A bad value is quoted after "got", while a missing one gives "after it". The big numbers
    // catch values cut down to fewer bits: 4294967299 is 2 to the 32nd plus 3 and would pass as 3,
    // 4294967297 would pass as 1, and so would 18446744073709551617, 2 to the 64th plus 1. For
    // seconds, nan, inf and 1e400, which is too large for a double, are refused like a plain wrong
    // word. Later cases pair options that are valid alone but clash; --seed 0 beside --replay
    // shows that a zero seed still counts as given.
    const Case cases[] = {
        {.args = {"--speed"}, .message = "unknown option '--speed'"},
        {.args = {"--seed", "-1"},
         .message = "option --seed expects a whole number from 0 to 4294967295, got '-1'"},
        {.args = {"--seed", "4294967296"},
         .message = "option --seed expects a whole number from 0 to 4294967295, got '4294967296'"},
        {.args = {"--seed"}, .message = "option --seed expects a whole number from 0 to 4294967295 after it"},
        {.args = {"--seconds", "0"},
         .message = "option --seconds expects a positive number of seconds, got '0'"},
        {.args = {"--seconds", "1s"},
         .message = "option --seconds expects a positive number of seconds, got '1s'"},
        {.args = {"--seconds", "nan"},
         .message = "option --seconds expects a positive number of seconds, got 'nan'"},
        {.args = {"--frames", "0"},
         .message = "option --frames expects a whole number from 1 to 2147483647, got '0'"},
        {.args = {"--frames", "4294967299"},
         .message = "option --frames expects a whole number from 1 to 2147483647, got '4294967299'"},
        {.args = {"--frames", "2147483648"},
         .message = "option --frames expects a whole number from 1 to 2147483647, got '2147483648'"},
        {.args = {"--frames", "99999999999999999999999"},
         .message =
             "option --frames expects a whole number from 1 to 2147483647, got '99999999999999999999999'"},
        {.args = {"--headless", "--autoplay", "wrong", "--levels", "4294967297"},
         .message = "option --levels expects a whole number from 1 to 2147483647, got '4294967297'"},
        {.args = {"--headless", "--autoplay", "wrong", "--orders", "18446744073709551617"},
         .message =
             "option --orders expects a whole number from 1 to 2147483647, got '18446744073709551617'"},
        {.args = {"--seed", "4294967299"},
         .message = "option --seed expects a whole number from 0 to 4294967295, got '4294967299'"},
        {.args = {"--seconds", "inf"},
         .message = "option --seconds expects a positive number of seconds, got 'inf'"},
        {.args = {"--seconds", "-inf"},
         .message = "option --seconds expects a positive number of seconds, got '-inf'"},
        {.args = {"--seconds", "-2"},
         .message = "option --seconds expects a positive number of seconds, got '-2'"},
        {.args = {"--seconds", "1e400"},
         .message = "option --seconds expects a positive number of seconds, got '1e400'"},
        {.args = {"--scene"}, .message = "option --scene expects a file name after it"},
        {.args = {"--trace"}, .message = "option --trace expects a file name or - after it"},
        {.args = {"--store", ""}, .message = "option --store expects a file name, got an empty one"},
        {.args = {"--headless", "--autoplay", "best"},
         .message = "option --autoplay expects a policy, perfect|tight|wrong|skirt, got 'best'"},
        {.args = {"--headless", "--autoplay"},
         .message = "option --autoplay expects a policy, perfect|tight|wrong|skirt, after it"},
        {.args = {"--size", "540"},
         .message = "option --size expects a size WxH from 16x16 to 4096x4096, got '540'"},
        {.args = {"--size", "8x960"},
         .message = "option --size expects a size WxH from 16x16 to 4096x4096, got '8x960'"},
        {.args = {"--size", "540x5000"},
         .message = "option --size expects a size WxH from 16x16 to 4096x4096, got '540x5000'"},
        {.args = {"--size", "540x-960"},
         .message = "option --size expects a size WxH from 16x16 to 4096x4096, got '540x-960'"},
        {.args = {"--size"}, .message = "option --size expects a size WxH from 16x16 to 4096x4096 after it"},
        {.args = {"--headless", "--size", "540x960"},
         .message = "option --size needs a window or pictures: --headless alone draws nothing"},
        {.args = {"--screenshot", "a.png"},
         .message = "option --screenshot needs --at SECONDS, the game time of the picture"},
        {.args = {"--at", "3"}, .message = "option --at needs --screenshot"},
        {.args = {"--screenshot", "a.png", "--at", "-1"},
         .message = "option --at expects a number of seconds from 0, got '-1'"},
        {.args = {"--screenshot", "", "--at", "1"},
         .message = "option --screenshot expects a file name, got an empty one"},
        {.args = {"--screenshot", "a.png", "--at", "1", "--seconds", "4"},
         .message = "option --seconds does not go with --screenshot, which ends the run at --at"},
        {.args = {"--screenshot", "a.png", "--at", "1", "--autoplay", "perfect", "--orders", "1"},
         .message = "option --orders does not go with --screenshot, which ends the run at --at"},
        {.args = {"--screenshot", "a.png", "--at", "1", "--screenshot-every", "1", "shots"},
         .message = "option --screenshot does not go with --screenshot-every: one kind of pictures per run"},
        {.args = {"--screenshot-every", "1", "shots", "--contact-sheet", "sheet.png"},
         .message =
             "option --screenshot-every does not go with --contact-sheet or --stage-pictures: one kind of "
             "pictures per run"},
        {.args = {"--screenshot-every", "1"},
         .message = "option --screenshot-every expects a positive number of seconds and a folder after it"},
        {.args = {"--screenshot-every", "soon", "shots"},
         .message = "option --screenshot-every expects a positive number of seconds, got 'soon'"},
        {.args = {"--screenshot-every", "1", ""},
         .message = "option --screenshot-every expects a folder after its seconds, got an empty one"},
        {.args = {"--contact-sheet", "sheet.png", "--frames", "100"},
         .message = "option --frames does not go with --contact-sheet, which plays one order"},
        {.args = {"--stage-pictures", ""},
         .message = "option --stage-pictures expects a folder, got an empty one"},
        {.args = {"--headless", "--autoplay", "wrong", "--levels", "0"},
         .message = "option --levels expects a whole number from 1 to 2147483647, got '0'"},
        {.args = {"--headless", "--autoplay", "wrong", "--levels", "2.5"},
         .message = "option --levels expects a whole number from 1 to 2147483647, got '2.5'"},
        {.args = {"--headless", "--autoplay", "wrong", "--orders", "-3"},
         .message = "option --orders expects a whole number from 1 to 2147483647, got '-3'"},
        {.args = {"--headless", "--levels", "3"}, .message = "option --levels needs --autoplay"},
        {.args = {"--headless", "--orders", "1"}, .message = "option --orders needs --autoplay"},
        {.args = {"--record", ""}, .message = "option --record expects a file name, got an empty one"},
        {.args = {"--headless", "--replay"}, .message = "option --replay expects a file name after it"},
        {.args = {"--headless", "--replay", "s.jsonl", "--autoplay", "perfect"},
         .message = "option --replay does not go with --autoplay: the replay plays the recorded input on the "
                    "recorded seed"},
        {.args = {"--headless", "--seed", "0", "--replay", "s.jsonl"},
         .message = "option --replay does not go with --seed: the replay plays the recorded input on the "
                    "recorded seed"},
        {.args = {"--replay", "s.jsonl", "--screenshot", "a.png", "--at", "1"},
         .message = "option --replay does not go with --screenshot: sessions are recorded and replayed "
                    "headless or in a window"},
        {.args = {"--record", "s.jsonl", "--contact-sheet", "sheet.png"},
         .message = "option --record does not go with --contact-sheet: sessions are recorded and replayed "
                    "headless or in a window"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by the case before can't make this one
        // pass.
        std::string error;
        // A refusal gives no options at all, not partly filled ones; the expected message names
        // the case if the parser accepts it.
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
