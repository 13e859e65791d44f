// The bot plays the shipped shop through the real program; what it did is read from the trace.
#include "game/core/GameKeys.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A run's result with the questions these tests ask of its trace.
struct RunResult : testing_support::RunResult {
    bool HasLog(const std::string& message) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const json& l) { return l["kind"] == "log" && l["msg"] == message; });
    }
    // The frame of the first log line with this text, or -1.
    long FrameOf(const std::string& message) const {
        for (const json& l : trace) {
            if (l["kind"] == "log" && l["msg"] == message) {
                return l["frame"].get<long>();
            }
        }
        return -1;
    }
    // The frame of the last log line with this text, or -1.
    long LastFrameOf(const std::string& message) const {
        long frame = -1;
        for (const json& l : trace) {
            if (l["kind"] == "log" && l["msg"] == message) {
                frame = l["frame"].get<long>();
            }
        }
        return frame;
    }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const json& l) {
            return l["kind"] == "log" && l["msg"] == message;
        }));
    }
    // Scene loads of one kind ("load", "reload").
    int Scenes(const std::string& event) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const json& l) {
            return l["kind"] == "scene" && l["event"] == event;
        }));
    }
};

class AutoplayTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-autoplay"};

    RunResult Hemline(const std::string& arguments) {
        const fs::path folder = temp.Path();
        return {testing_support::RunHemline(
            folder / "trace.jsonl", "--store '" + (folder / "progress.db").string() + "' " + arguments)};
    }
};

TEST_F(AutoplayTest, PerfectCompletesTheEntryLevelAndStopsOnceTheNextHasBegun) {
    const RunResult run = Hemline("--autoplay perfect --levels 1");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_TRUE(run.HasLog("LevelCompleteEvent:-1")) << run.output;
    EXPECT_TRUE(run.HasLog("LevelStartEvent:-2"));
    EXPECT_FALSE(run.HasLog("LevelFailEvent:-1and attempts :1"));
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary") << summary;
    EXPECT_EQ(summary["levels"], 1);
    // One Next after the entry: level 2, the measurement stage, one reward; nothing else was written.
    EXPECT_EQ(summary["store"],
              json({{"LevelCounter", 2}, {"SewingState", 1}, {"attempts", 0}, {"moneyCounter", 300}}));
    // The run ends after the stage change, 0.4 s (36 frames at 90 per second) after Next.
    EXPECT_GE(summary["frame"].get<long>() - run.FrameOf("LevelCompleteEvent:-1"), 36);
}

TEST_F(AutoplayTest, WrongFailsTheFirstPickRetriesInTheReloadedSceneAndThenPasses) {
    const RunResult run = Hemline("--autoplay wrong --levels 1");
    ASSERT_EQ(run.status, 0) << run.output;
    const long failed = run.FrameOf("LevelFailEvent:-1and attempts :1");
    const long completed = run.FrameOf("LevelCompleteEvent:-1");
    ASSERT_GE(failed, 0) << run.output;
    ASSERT_GT(completed, failed);
    const auto reload = std::find_if(run.trace.begin(), run.trace.end(), [](const json& l) {
        return l["kind"] == "scene" && l["event"] == "reload";
    });
    ASSERT_NE(reload, run.trace.end()) << "the fail button restarts the level";
    EXPECT_GT((*reload)["frame"].get<long>(), failed);
    EXPECT_LT((*reload)["frame"].get<long>(), completed);
    const auto gameOver = std::find_if(run.trace.begin(), run.trace.end(), [](const json& l) {
        return l["kind"] == "sound" && l["action"] == "play" && l["name"] == "GameOver";
    });
    EXPECT_NE(gameOver, run.trace.end());
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary");
    EXPECT_EQ(summary["levels"], 1);
    // The failed try was counted, then cleared by the completion.
    EXPECT_EQ(summary["store"]["attempts"], 0);
    EXPECT_EQ(summary["store"]["LevelCounter"], 2);
    EXPECT_EQ(summary["store"]["SewingState"], 1);
}

// Each reward adds 300 money; an order is five levels, one per stage.
constexpr int kReward = 300;
constexpr int kStagesPerOrder = 5;

// The sounds each occasion's tear outcome plays, besides the tear itself.
const std::map<int, std::set<std::string>>& TearReactions() {
    static const std::map<int, std::set<std::string>> reactions{
        {0, {"Cry", "PeopleLaugh"}},
        {1, {"Laugh", "FemaleAngry", "Kick", "KickPain"}},
        {2, {"MaleScream", "PeopleLaugh"}},
    };
    return reactions;
}

// The sounds played while level `level` was the one under way (from its start to its completion).
std::multiset<std::string> SoundsDuring(const RunResult& run, int level) {
    const long from = run.LastFrameOf("LevelStartEvent:-" + std::to_string(level));
    const long to = run.FrameOf("LevelCompleteEvent:-" + std::to_string(level));
    std::multiset<std::string> sounds;
    for (const json& l : run.trace) {
        if (l["kind"] == "sound" && l["action"] == "play" && l["frame"].get<long>() >= from &&
            l["frame"].get<long>() <= to) {
            sounds.insert(l["name"].get<std::string>());
        }
    }
    return sounds;
}

// Game times of one sound's plays while level `level` was under way.
std::vector<double> PlayTimesDuring(const RunResult& run, int level, const std::string& name) {
    const long from = run.LastFrameOf("LevelStartEvent:-" + std::to_string(level));
    const long to = run.FrameOf("LevelCompleteEvent:-" + std::to_string(level));
    std::vector<double> times;
    for (const json& l : run.trace) {
        if (l["kind"] == "sound" && l["action"] == "play" && l["name"] == name &&
            l["frame"].get<long>() >= from && l["frame"].get<long>() <= to) {
            times.push_back(l["t"].get<double>());
        }
    }
    return times;
}

struct PolicyCase {
    const char* policy;
    bool tight = false;      // the wrist noted outside its zone: every outfit tears
    bool skirt = false;      // the skirt at the conference
    bool failsFirst = false; // a wrong outfit at every entry first
};

// Test logs name the policy, not the case's bytes.
[[maybe_unused]] void PrintTo(const PolicyCase& c, std::ostream* out) {
    *out << c.policy;
}

// One whole program run per policy, each long enough to be worth running side by side.
class AutoplayPolicyTest : public AutoplayTest, public ::testing::WithParamInterface<PolicyCase> {};

INSTANTIATE_TEST_SUITE_P(Policies, AutoplayPolicyTest,
                         ::testing::Values(PolicyCase{.policy = "perfect"},
                                           PolicyCase{.policy = "tight", .tight = true},
                                           PolicyCase{.policy = "wrong", .failsFirst = true},
                                           PolicyCase{.policy = "skirt", .skirt = true}),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) {
                             return std::string(info.param.policy);
                         });

TEST_P(AutoplayPolicyTest, ThreeOrdersPlayThroughEveryOccasionOnTheShippedShop) {
    const PolicyCase& c = GetParam();
    const int orders = 3;
    const int levels = orders * kStagesPerOrder;
    const RunResult run = Hemline(std::string("--autoplay ") + c.policy + " --orders 3");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.trace.empty());
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary") << summary;
    EXPECT_EQ(summary["levels"], levels);
    // Three Next presses after a reveal: the occasion has gone round Wedding, Party, Conference and
    // the fourth order is at its entry.
    json expected = {
        {"LevelCounter", levels + 1},       {"SewingState", 0},          {"OccasionType", 0}, {"attempts", 0},
        {"moneyCounter", levels * kReward}, {"IsTight", c.tight ? 1 : 0}};
    if (c.skirt) {
        expected["IsSkirtConference"] = 1;
    }
    EXPECT_EQ(summary["store"], expected);

    for (int level = 1; level <= levels; ++level) {
        EXPECT_EQ(run.Count("LevelCompleteEvent:-" + std::to_string(level)), 1) << "level " << level;
    }
    // The run ends once the level after the last one counted has begun, after the order's reload.
    const long next = run.FrameOf("LevelStartEvent:-" + std::to_string(levels + 1));
    ASSERT_GE(next, 0);
    EXPECT_GE(summary["frame"].get<long>(), next);
    EXPECT_EQ(run.Count("LevelStartEvent:-" + std::to_string(levels + 2)), 0);
    // One reload per order, and one per fail button.
    EXPECT_EQ(run.Scenes("reload"), orders * (c.failsFirst ? 2 : 1));
    for (int order = 0; order < orders; ++order) {
        const int entry = order * kStagesPerOrder + 1;
        EXPECT_EQ(run.Count("LevelFailEvent:-" + std::to_string(entry) + "and attempts :1"),
                  c.failsFirst ? 1 : 0)
            << "entry of order " << order + 1;
    }

    // Every level ends with one confetti burst (its sound twice, half a second apart) and the panel a
    // second after the burst, whose sound plays before Next can be pressed.
    constexpr double kFrameTime = 1.0 / 90.0;
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<double> confetti = PlayTimesDuring(run, level, "Confetti");
        const std::vector<double> panel = PlayTimesDuring(run, level, "LevelComplete");
        ASSERT_EQ(confetti.size(), 2u);
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_NEAR(confetti[1] - confetti[0], 0.5, kFrameTime);
        EXPECT_NEAR(panel[0] - confetti[0], 1.0, kFrameTime);
    }

    // The reveal, the last level of each order, plays its occasion's outcome.
    for (int order = 0; order < orders; ++order) {
        SCOPED_TRACE("order " + std::to_string(order + 1));
        const int occasion = order;
        const std::multiset<std::string> sounds = SoundsDuring(run, (order + 1) * kStagesPerOrder);
        const bool tears = c.tight && !(c.skirt && occasion == 2);
        EXPECT_EQ(sounds.count("ClothTear"), tears ? 1u : 0u);
        for (const std::string& reaction : TearReactions().at(occasion)) {
            const bool laughedAtSkirt = c.skirt && occasion == 2 && reaction == "PeopleLaugh";
            EXPECT_EQ(sounds.count(reaction) > 0, tears || laughedAtSkirt) << reaction;
        }
        // The wedding's and the conference's fitting outfits are applauded.
        if (!c.tight && !c.skirt && occasion != 1) {
            EXPECT_EQ(sounds.count("Clapping"), 1u);
        }
    }
}

TEST_F(AutoplayTest, LevelEventsCarryTheirNumbersAndTheAttemptsKeptUntilTheOrdersReload) {
    const RunResult run = Hemline("--autoplay wrong --orders 2");
    ASSERT_EQ(run.status, 0) << run.output;
    // The fail stores and reports one attempt; the completion stores 0, but the manager's count stays
    // until the next scene load reads the store: the retried entry's load reads 1, the order's reload 0.
    struct Event {
        std::string event;
        int level;
        int attempt;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> expected;
    for (int order = 0; order < 2; ++order) {
        const int entry = order * kStagesPerOrder + 1;
        expected.push_back({"level_start", entry, 0});
        expected.push_back({"level_fail", entry, 1});
        for (int level = entry; level < entry + kStagesPerOrder; ++level) {
            expected.push_back({"level_start", level, 1});
            expected.push_back({"level_complete", level, 1});
        }
    }
    expected.push_back({"level_start", 2 * kStagesPerOrder + 1, 0});
    std::vector<Event> events;
    for (const json& l : run.trace) {
        if (l["kind"] == "analytics" && l["event"].get<std::string>().rfind("level_", 0) == 0) {
            events.push_back({l["event"], l["level"], l["attempt"]});
        }
    }
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i], expected[i])
            << "event " << i << ": " << events[i].event << " " << events[i].level << " " << events[i].attempt;
    }
    // The stored count follows the fails and completions.
    std::vector<int> stored;
    for (const json& l : run.trace) {
        if (l["kind"] == "store" && l["key"] == "attempts") {
            stored.push_back(l["value"]);
        }
    }
    const std::vector<int> storedExpected{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(stored, storedExpected);
}

TEST_F(AutoplayTest, AnOrderStoppedHalfwayResumesAtItsStoredStageInTheNextRun) {
    // 50 s of play: the first customer's entry, measurement and cut are done, the seam is under way.
    const RunResult first = Hemline("--autoplay perfect --seconds 50");
    ASSERT_EQ(first.status, 0) << first.output;
    const json& stopped = first.trace.back()["store"];
    const int stage = stopped["SewingState"];
    const int counter = stopped["LevelCounter"];
    ASSERT_GT(stage, 0) << "stopped in the middle of the order";
    EXPECT_EQ(counter, stage + 1);
    EXPECT_EQ(stopped["moneyCounter"], stage * kReward);
    EXPECT_EQ(first.trace.back()["levels"], stage);

    const RunResult second = Hemline("--autoplay perfect --orders 1");
    ASSERT_EQ(second.status, 0) << second.output;
    // It starts with the stored level and stage, and plays only the rest of the order.
    EXPECT_EQ(second.FrameOf("LevelStartEvent:-" + std::to_string(counter)), 0);
    const json& summary = second.trace.back();
    EXPECT_EQ(summary["levels"], kStagesPerOrder - stage);
    EXPECT_EQ(summary["store"]["LevelCounter"], kStagesPerOrder + 1);
    EXPECT_EQ(summary["store"]["SewingState"], 0);
    EXPECT_EQ(summary["store"]["OccasionType"], 1);
    EXPECT_EQ(summary["store"]["moneyCounter"], kStagesPerOrder * kReward);
    for (int level = 1; level < counter; ++level) {
        EXPECT_EQ(second.Count("LevelCompleteEvent:-" + std::to_string(level)), 0) << level;
    }
}

TEST_F(AutoplayTest, AStallStopsWithStatusFourAndOneMessageNamingWhatTheBotWaitedFor) {
    // A scene with nothing to play: the bot waits for a game manager that never comes.
    const fs::path scene = fs::path(temp.Path()) / "empty.json";
    std::ofstream(scene) << R"({"name": "empty", "objects": [{"name": "Nothing"}]})";
    const RunResult run = Hemline("--scene '" + scene.string() + "' --autoplay perfect --levels 1");
    ASSERT_EQ(run.status, 4) << run.output;
    std::vector<json> errors;
    for (const json& l : run.trace) {
        if (l["kind"] == "log" && l["level"] == "error") {
            errors.push_back(l);
        }
    }
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_EQ(errors[0]["msg"],
              "autoplay: nothing advanced for 120 s of game time at the unknown stage; waiting for "
              "a game manager in the scene");
    // Game time, not wall time: 120 s at 90 frames a second, from the first frame.
    EXPECT_NEAR(errors[0]["t"].get<double>(), 120.0, 1.0 / 90.0);
    EXPECT_NE(run.output.find(errors[0]["msg"].get<std::string>()), std::string::npos)
        << "the message is on the console too";
    EXPECT_EQ(run.trace.back()["kind"], "summary");
    EXPECT_EQ(run.trace.back()["levels"], 0);
}

TEST_F(AutoplayTest, EveryTracedRunEndsWithTheSummaryOfWhatIsStored) {
    const RunResult run = Hemline("--frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.trace.empty());
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary");
    EXPECT_EQ(summary["levels"], 0);
    // A fresh store holds only what the start-up wrote; every key listed is one the game keeps.
    const auto& fixed = GameKeys::kProgressNames;
    for (const auto& [key, value] : summary["store"].items()) {
        EXPECT_NE(std::find(fixed.begin(), fixed.end(), key), fixed.end()) << key;
        EXPECT_TRUE(value.is_number_integer()) << key;
    }
    for (const json& l : run.trace) {
        if (l["kind"] == "store" &&
            std::find(fixed.begin(), fixed.end(), l["key"].get<std::string>()) != fixed.end()) {
            EXPECT_EQ(summary["store"][l["key"].get<std::string>()], l["value"]) << l;
        }
    }
    EXPECT_FALSE(summary["store"].contains("IsTight")) << "absent keys are left out";
}

} // namespace
