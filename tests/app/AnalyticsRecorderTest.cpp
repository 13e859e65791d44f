// Tests of the app's analytics recorder: one JSON line per event, appended across launches, the trace
// lines, and an unwritable file warned about once while the events still reach the trace.
#include "app/AnalyticsRecorder.h"
#include "app/TraceWriter.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/PublisherAnalytics.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A file that can't be opened gives an empty list, since the first getline on it already fails. A
// line that isn't whole JSON, an empty one included, makes json::parse throw, which fails the test
// that reads it.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

class AnalyticsRecorderTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder outlives the engine and the log
    // capture.
    testing_support::TempFolder temp{"hemline-analytics"};
    platform::Engine engine;
    platform::LogCapture log;
};

TEST_F(AnalyticsRecorderTest, EveryEventIsOneLineAppendedLaunchAfterLaunch) {
    const std::string file = temp / "analytics.jsonl";
    for (int launch = 1; launch <= 2; ++launch) {
        // One pass stands for one launch: the recorder dies at the closing brace and the next one
        // opens the same file, so a recorder that truncated it would lose the first two lines.
        app::AnalyticsRecorder recorder(engine, file, nullptr);
        platform::PublisherAnalytics::GameStart();
        // The launch number doubles as the level, so the lines of the two launches can be told
        // apart: 1, then 2.
        platform::PublisherAnalytics::LevelStart(launch, 0);
    }
    // Sent while no recorder lives. If this event still reached the file, there would be five
    // objects instead of the four expected.
    platform::PublisherAnalytics::GameStart();
    // Objects compare by keys and values whatever their order in the text, and an extra field
    // would break equality.
    EXPECT_EQ(ReadLines(file), (std::vector<json>{{{"event", "game_start"}},
                                                  {{"event", "level_start"}, {"level", 1}, {"attempt", 0}},
                                                  {{"event", "game_start"}},
                                                  {{"event", "level_start"}, {"level", 2}, {"attempt", 0}}}))
        << "a gone recorder hears nothing more";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(AnalyticsRecorderTest, TheTraceGetsTheEventWithItsLevelAndAttemptOnly) {
    // The inner block closes the trace before it is read. Inside it the recorder is declared after
    // the trace, so it goes first and its raw pointer to the trace stays valid for its whole life.
    const std::string tracePath = temp / "trace.jsonl";
    {
        std::string error;
        auto trace = app::TraceWriter::Open(tracePath, engine, error);
        ASSERT_TRUE(trace) << error;
        // The empty name asks for no file; the last check of the test looks for the default one.
        app::AnalyticsRecorder recorder(engine, "", trace.get());
        platform::PublisherAnalytics::GameStart();
        platform::LevelEventFields fields;
        // Set so that a field beyond level and attempt exists; the exact comparison below fails if
        // it gets into the trace.
        fields.missionName = "hem";
        platform::PublisherAnalytics::LevelFail(5, 2, fields);
    }
    std::vector<json> lines = ReadLines(tracePath);
    ASSERT_EQ(lines.size(), 2u);
    for (json& line : lines) {
        EXPECT_EQ(line["kind"], "analytics");
        line.erase("t");
        line.erase("frame");
        line.erase("kind");
    }
    EXPECT_EQ(lines[0], (json{{"event", "game_start"}}));
    EXPECT_EQ(lines[1], (json{{"event", "level_fail"}, {"level", 5}, {"attempt", 2}}));
    EXPECT_FALSE(std::filesystem::exists(temp / "analytics.jsonl")) << "no file was asked for";
}

TEST_F(AnalyticsRecorderTest, AnUnwritableFileIsOneWarningAndTheTraceGoesOn) {
    const std::string blocked = temp / "analytics.jsonl";
    // A folder at the file's own path keeps it from being opened for writing, whatever rights the
    // test runs with.
    std::filesystem::create_directory(blocked);
    const std::string tracePath = temp / "trace.jsonl";
    {
        std::string error;
        auto trace = app::TraceWriter::Open(tracePath, engine, error);
        ASSERT_TRUE(trace) << error;
        app::AnalyticsRecorder recorder(engine, blocked, trace.get());
        // Three events, so that a warning per event would count 3 and not 1.
        for (int level = 1; level <= 3; ++level) {
            platform::PublisherAnalytics::LevelStart(level, 0);
        }
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    // An assertion, because front() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().front().message.find(blocked), std::string::npos) << "the warning names the file";
    int traced = 0;
    for (const json& line : ReadLines(tracePath)) {
        traced += line["kind"] == "analytics" ? 1 : 0;
    }
    EXPECT_EQ(traced, 3);
}

// Only the last part of the path is swapped: a relative store stays relative, and a bare name gets
// no folder put before it.
TEST_F(AnalyticsRecorderTest, TheFileSitsBesideTheGivenStore) {
    struct Case {
        std::string store;
        std::string file;
    };
    const std::vector<Case> cases = {
        {.store = "/var/tmp/run/progress.db", .file = "/var/tmp/run/analytics.jsonl"},
        {.store = "saves/other.sqlite", .file = "saves/analytics.jsonl"},
        {.store = "progress.db", .file = "analytics.jsonl"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(app::AnalyticsRecorder::FileBeside(c.store, error), c.file) << c.store;
    }
}

} // namespace
