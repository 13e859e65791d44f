#include "app/CommandLine.h"

#include <gtest/gtest.h>

using app::CommandLine;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        CommandLine::Parse({"--headless", "--scene", "fixture.json", "--store", "p.db", "--trace", "-",
                            "--seed", "4294967295", "--seconds", "2.5", "--frames", "7"},
                           error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scenePath, "fixture.json");
    EXPECT_EQ(options->storePath, "p.db");
    EXPECT_EQ(options->tracePath, "-");
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_DOUBLE_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->frames, 7);
}

TEST(CommandLineTest, ReadsTheAutoplayPolicyAndItsGoal) {
    struct Case {
        std::vector<std::string> args;
        app::AutoplayPolicy::Kind policy;
        std::optional<long> levels, orders;
    };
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
        ASSERT_TRUE(options->autoplay);
        EXPECT_EQ(options->autoplay->GetKind(), c.policy);
        EXPECT_EQ(options->levels, c.levels);
        EXPECT_EQ(options->orders, c.orders);
    }
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, error)->autoplay) << "no bot unless asked";
}

TEST(CommandLineTest, DefaultsRunTheShopForFiveSecondsWithTheUsersStore) {
    std::string error;
    const auto options = CommandLine::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_TRUE(options->scenePath.empty()) << "the shop among the assets";
    EXPECT_TRUE(options->storePath.empty()) << "the user's data folder";
    EXPECT_TRUE(options->tracePath.empty());
    EXPECT_DOUBLE_EQ(options->seconds, 5.0);
    EXPECT_FALSE(options->frames);
}

TEST(CommandLineTest, BadArgumentsGetOneMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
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
        {.args = {"--frames", "0"}, .message = "option --frames expects a positive whole number, got '0'"},
        {.args = {"--scene"}, .message = "option --scene expects a file name after it"},
        {.args = {"--trace"}, .message = "option --trace expects a file name or - after it"},
        {.args = {"--store", ""}, .message = "option --store expects a file name, got an empty one"},
        {.args = {"--headless", "--autoplay", "best"},
         .message = "option --autoplay expects a policy, perfect|tight|wrong|skirt, got 'best'"},
        {.args = {"--headless", "--autoplay"},
         .message = "option --autoplay expects a policy, perfect|tight|wrong|skirt, after it"},
        {.args = {"--autoplay", "perfect"}, .message = "option --autoplay needs --headless"},
        {.args = {"--headless", "--autoplay", "wrong", "--levels", "0"},
         .message = "option --levels expects a positive whole number, got '0'"},
        {.args = {"--headless", "--autoplay", "wrong", "--levels", "2.5"},
         .message = "option --levels expects a positive whole number, got '2.5'"},
        {.args = {"--headless", "--autoplay", "wrong", "--orders", "-3"},
         .message = "option --orders expects a positive whole number, got '-3'"},
        {.args = {"--headless", "--levels", "3"}, .message = "option --levels needs --autoplay"},
        {.args = {"--headless", "--orders", "1"}, .message = "option --orders needs --autoplay"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
