// Runs the real hemline program headless with an analytics bridge in the shop and reads the events it
// traced and kept beside its progress store.
#include "device/SqliteKeyValueStore.h"
#include "game/core/GameKeys.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Searched for in everything a run puts out, so it must not be a text the program could print for
// another reason.
constexpr const char* kToken = "e2e-tok-71c4b09a";

using testing_support::ReadJsonLines;
using testing_support::RunResult;

class AnalyticsRunTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and the two paths below are built from temp, so it
    // has to stay first. Each test gets a folder of its own.
    testing_support::TempFolder temp{"hemline-e2e-analytics"};
    const fs::path folder = temp.Path();
    const fs::path scene = folder / "scenes" / "shop.json";

    // The shop among the game's assets (the whole folder, so the parts it includes are found beside it),
    // its bridge given a token of the test's own, to show that no output ever carries it.
    void SetUp() override {
        // A copy is edited, so the shipped scenes stay untouched.
        fs::copy(fs::path(HEMLINE_ASSETS_DIR) / "scenes", folder / "scenes", fs::copy_options::recursive);
        std::ifstream in(scene);
        json shop = json::parse(in);
        bool found = false;
        for (json& object : shop["objects"]) {
            if (object.value("name", "") == "Analytics") {
                // The bridge is reached by position, as the object's first component, so it must
                // keep that place in the scene.
                object["components"][0]["fields"]["AdjustToken"] = kToken;
                found = true;
            }
        }
        // Without the token in the scene, the search for it in the output would pass and prove
        // nothing.
        ASSERT_TRUE(found) << "the shop has no Analytics object";
        // The temporary stream closes at the end of this statement, so the scene is fully on disk
        // before the program reads it.
        std::ofstream(scene) << shop.dump();
    }

    // Runs within one test share the store and the kept events, because both lie in the test's
    // folder. The single quotes keep a path with spaces one argument.
    RunResult Hemline(const std::string& arguments) {
        return testing_support::RunHemline(folder / "trace.jsonl",
                                           "--store '" + (folder / "progress.db").string() + "' --scene '" +
                                               scene.string() + "' " + arguments);
    }

    // Kept lines carry no "kind", so a missing one counts as analytics and the same filter serves
    // both files. Trace lines of other kinds, such as logs, drop out.
    static std::vector<json> Analytics(const std::vector<json>& lines, const std::string& event) {
        std::vector<json> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found), [&](const json& l) {
            return l.value("kind", "analytics") == "analytics" && l.value("event", "") == event;
        });
        return found;
    }
};

TEST_F(AnalyticsRunTest, ARunTracesOneGameStartAndTheStoredLevelsStart) {
    struct Case {
        int levelCounter;
        int attempts;
    };
    for (const Case& c :
         std::vector<Case>{{.levelCounter = 1, .attempts = 0}, {.levelCounter = 7, .attempts = 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.levelCounter));
        // Both files go before each case: stored progress would set the level of the next run, and
        // the kept events grow from launch to launch, so the counts of 1 below would fail.
        fs::remove(folder / "progress.db");
        fs::remove(folder / "analytics.jsonl");
        // Level 1 runs without a store, which shows the defaults of level 1 and 0 attempts. Level
        // 7 with 2 attempts is written beforehand.
        if (c.levelCounter != 1) {
            std::string error;
            // The store is local to this block, so it is released before the program opens the
            // same database.
            auto store = device::SqliteKeyValueStore::Open((folder / "progress.db").string(), error);
            ASSERT_TRUE(store) << error;
            GameKeys::kLevelCounter.Write(*store, c.levelCounter);
            GameKeys::kAttempts.Write(*store, c.attempts);
        }
        const RunResult run = Hemline("--frames 3");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(Analytics(run.trace, "game_start").size(), 1u) << run.output;
        const std::vector<json> starts = Analytics(run.trace, "level_start");
        ASSERT_EQ(starts.size(), 1u) << run.output;
        EXPECT_EQ(starts[0]["level"], c.levelCounter);
        EXPECT_EQ(starts[0]["attempt"], c.attempts);
        EXPECT_EQ(Analytics(run.trace, "attribution_start").size(), 1u);

        const std::vector<json> kept = ReadJsonLines(folder / "analytics.jsonl");
        EXPECT_EQ(Analytics(kept, "game_start").size(), 1u);
        ASSERT_EQ(Analytics(kept, "level_start").size(), 1u);
        // Comparing the whole object shows that a kept line holds these three fields and no
        // others.
        EXPECT_EQ(Analytics(kept, "level_start")[0],
                  (json{{"event", "level_start"}, {"level", c.levelCounter}, {"attempt", c.attempts}}));

        std::ifstream traceText(folder / "trace.jsonl");
        std::ifstream keptText(folder / "analytics.jsonl");
        // The trace, the kept file and the captured output are joined, so one search covers all
        // three.
        const std::string all = std::string(std::istreambuf_iterator<char>(traceText), {}) +
                                std::string(std::istreambuf_iterator<char>(keptText), {}) + run.output;
        EXPECT_EQ(all.find(kToken), std::string::npos) << "the token reaches no output";
    }
}

TEST_F(AnalyticsRunTest, EachLaunchAddsItsOwnGameStartToTheKeptFile) {
    ASSERT_EQ(Hemline("--frames 2").status, 0);
    const RunResult second = Hemline("--frames 2");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Analytics(second.trace, "game_start").size(), 1u);
    // The trace holds only the second run's start, while the kept file holds one from each launch:
    // 1 against 2.
    EXPECT_EQ(Analytics(ReadJsonLines(folder / "analytics.jsonl"), "game_start").size(), 2u);
}

TEST_F(AnalyticsRunTest, AnUnwritableAnalyticsFileIsOneWarningAndPlayGoesOn) {
    // A folder in the file's place makes opening it for writing fail even for a user whom file
    // permissions would not stop.
    fs::create_directory(folder / "analytics.jsonl");
    const RunResult run = Hemline("--frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto warnings = std::count_if(run.trace.begin(), run.trace.end(), [](const json& l) {
        return l["kind"] == "log" && l["level"] == "warning" &&
               l["msg"].get<std::string>().starts_with("Analytics events can not be written");
    });
    // The run has several events to keep, at least a game start and a level start, yet the failure
    // is told once rather than for each.
    EXPECT_EQ(warnings, 1) << run.output;
    EXPECT_EQ(Analytics(run.trace, "level_start").size(), 1u) << "the events still reach the trace";
}

} // namespace
