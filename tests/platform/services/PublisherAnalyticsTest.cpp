// Tests of the publisher's analytics stand-in: the events' names and exactly the values given.
#include "platform/services/PublisherAnalytics.h"
#include "platform/engine/Engine.h"
#include "support/SdkEventCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace platform;
using nlohmann::json;

// Calls each analytics function and compares the recorded event with the exact name and JSON
// expected. One test covers calls with the bare arguments, the other the optional fields. Records
// are compared whole, so a field that appears without having been set fails just as a missing one
// does. The engine is declared ahead of the capture and so outlives it.
class PublisherAnalyticsTest : public ::testing::Test {
protected:
    Engine engine;
    testing_support::SdkEventCapture events;
};

// Level and attempt differ in each row, so swapping the two arguments would show. An attempt of 0
// is still recorded, not treated as absent.
TEST_F(PublisherAnalyticsTest, EmptyOptionalFieldsLeaveOnlyTheLevelAndTheAttempt) {
    struct Case {
        std::function<void()> call;
        std::string name;
        json record;
    };
    // The game start expects json::object() because a default-constructed json is null, which does
    // not equal an empty object.
    const std::vector<Case> cases = {
        {.call = [] { PublisherAnalytics::GameStart(); }, .name = "game_start", .record = json::object()},
        {.call = [] { PublisherAnalytics::LevelStart(4, 0); },
         .name = "level_start",
         .record = {{"level", 4}, {"attempt", 0}}},
        {.call = [] { PublisherAnalytics::LevelComplete(12, 3); },
         .name = "level_complete",
         .record = {{"level", 12}, {"attempt", 3}}},
        {.call = [] { PublisherAnalytics::LevelFail(1, 7); },
         .name = "level_fail",
         .record = {{"level", 1}, {"attempt", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's event, so that exactly one is expected and index 0 belongs to
        // this call.
        events.Clear();
        c.call();
        ASSERT_EQ(events.Events().size(), 1u);
        EXPECT_EQ(events.Events()[0].name, c.name);
        EXPECT_EQ(events.Events()[0].record, c.record);
    }
}

// One fields object is filled in two stages and used for the start and the fail, with a complete
// event between them that has a reward and no fields.
TEST_F(PublisherAnalyticsTest, AnOptionalFieldAppearsOnlyWhenSet) {
    LevelEventFields fields;
    // Zero is a set value: the score has to appear as 0 because presence decides, not whether the
    // number is nonzero.
    fields.score = 0;
    fields.missionName = "hem";
    // JSON text given as extra data stays a string in the record; it is not parsed into a nested
    // object.
    fields.extraData = R"({"k":1})";
    PublisherAnalytics::LevelStart(2, 1, fields);
    // Empty fields with a reward: the record must hold the reward and nothing from the fields
    // object used one line earlier.
    PublisherAnalytics::LevelComplete(2, 1, {}, "coins");
    // Score, mission name and extra data are still set from before, so the fail event carries all
    // six fields beside level and attempt.
    fields.levelCollection1 = "shop";
    fields.levelCollection2 = "wedding";
    fields.missionType = "order";
    PublisherAnalytics::LevelFail(2, 1, fields);
    EXPECT_EQ(events.RecordsOf("level_start")[0], (json{{"level", 2},
                                                        {"attempt", 1},
                                                        {"score", 0},
                                                        {"missionName", "hem"},
                                                        {"extraData", R"({"k":1})"}}));
    EXPECT_EQ(events.RecordsOf("level_complete")[0],
              (json{{"level", 2}, {"attempt", 1}, {"reward", "coins"}}));
    EXPECT_EQ(events.RecordsOf("level_fail")[0], (json{{"level", 2},
                                                       {"attempt", 1},
                                                       {"score", 0},
                                                       {"levelCollection1", "shop"},
                                                       {"levelCollection2", "wedding"},
                                                       {"missionType", "order"},
                                                       {"missionName", "hem"},
                                                       {"extraData", R"({"k":1})"}}));
}

} // namespace
