// The bot plays the shipped shop through the real program; what it did is read from the trace.
#include "support/TempFolder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
    std::vector<json> trace;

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
};

class AutoplayTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-autoplay"};

    RunResult Hemline(const std::string& arguments) {
        const fs::path folder = temp.Path();
        const fs::path tracePath = folder / "trace.jsonl";
        fs::remove(tracePath);
        const std::string command = std::string(HEMLINE_EXE) + " --headless --store '" +
                                    (folder / "progress.db").string() + "' --trace '" + tracePath.string() +
                                    "' " + arguments + " 2>&1";
        RunResult run;
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            run.output.append(buffer.data(), n);
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            run.trace.push_back(json::parse(line));
        }
        return run;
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

TEST_F(AutoplayTest, PlayGoesOnAsFarAsTheShopsStagesAllowAndAStallIsStatusFour) {
    const RunResult run = Hemline("--autoplay perfect --orders 1");
    ASSERT_FALSE(run.trace.empty()) << run.output;
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary");
    EXPECT_GE(summary["levels"].get<int>(), 1) << "at least the entry is played";
    if (run.status == 0) {
        EXPECT_EQ(summary["levels"], 5) << "one whole order";
        return;
    }
    ASSERT_EQ(run.status, 4) << run.output;
    // One message, naming the stage that could not be played and what the bot waited for.
    std::vector<std::string> errors;
    for (const json& l : run.trace) {
        if (l["kind"] == "log" && l["level"] == "error") {
            errors.push_back(l["msg"]);
        }
    }
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_EQ(errors[0].rfind("autoplay: nothing advanced for 120 s of game time at the ", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[0].find("at the entry stage"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("; waiting for "), std::string::npos);
    EXPECT_NE(run.output.find(errors[0]), std::string::npos) << "the message is on the console too";
}

TEST_F(AutoplayTest, EveryTracedRunEndsWithTheSummaryOfWhatIsStored) {
    const RunResult run = Hemline("--frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.trace.empty());
    const json& summary = run.trace.back();
    ASSERT_EQ(summary["kind"], "summary");
    EXPECT_EQ(summary["levels"], 0);
    // A fresh store holds only what the start-up wrote; every key listed is one the game keeps.
    const std::vector<std::string> fixed{"LevelCounter", "SewingState",      "OccasionType", "attempts",
                                         "LevelManager", "moneyCounter",     "IsPlayMusic",  "IsVibration",
                                         "IsTight",      "IsSkirtConference"};
    for (const auto& [key, value] : summary["store"].items()) {
        EXPECT_NE(std::find(fixed.begin(), fixed.end(), key), fixed.end()) << key;
        EXPECT_TRUE(value.is_number_integer()) << key;
    }
    for (const json& l : run.trace) {
        if (l["kind"] == "store" && std::find(fixed.begin(), fixed.end(), l["key"]) != fixed.end()) {
            EXPECT_EQ(summary["store"][l["key"].get<std::string>()], l["value"]) << l;
        }
    }
    EXPECT_FALSE(summary["store"].contains("IsTight")) << "absent keys are left out";
}

} // namespace
