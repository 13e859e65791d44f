/*
 * Turns each publisher call into a JSON record and hands it to the current engine context's
 * events. The three level events share LevelRecord, so a field added there reaches them all.
 */
#include "platform/services/PublisherAnalytics.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

nlohmann::json LevelRecord(int level, int attempt, const LevelEventFields& fields) {
    nlohmann::json record = {{"level", level}, {"attempt", attempt}};
    // Tests whether a score was set, not its value, so a score of 0 is still written.
    if (fields.score) {
        record["score"] = *fields.score;
    }
    // Empty text counts as unset and its key is left out, so listeners must not expect these keys
    // to be present.
    const auto addText = [&record](const char* name, const std::string& value) {
        if (!value.empty()) {
            record[name] = value;
        }
    };
    addText("levelCollection1", fields.levelCollection1);
    addText("levelCollection2", fields.levelCollection2);
    addText("missionType", fields.missionType);
    addText("missionName", fields.missionName);
    addText("extraData", fields.extraData);
    return record;
}

} // namespace

void PublisherAnalytics::GameStart() {
    // An explicit empty object, because a default-constructed json value is null.
    EngineContext::CurrentEvents().OnAnalyticsEvent("game_start", nlohmann::json::object());
}

void PublisherAnalytics::LevelStart(int level, int attempt, const LevelEventFields& fields) {
    EngineContext::CurrentEvents().OnAnalyticsEvent("level_start", LevelRecord(level, attempt, fields));
}

void PublisherAnalytics::LevelComplete(int level, int attempt, const LevelEventFields& fields,
                                       const std::string& reward) {
    // The reward belongs to completion alone, so it is added here and not in the shared record.
    nlohmann::json record = LevelRecord(level, attempt, fields);
    if (!reward.empty()) {
        record["reward"] = reward;
    }
    EngineContext::CurrentEvents().OnAnalyticsEvent("level_complete", record);
}

void PublisherAnalytics::LevelFail(int level, int attempt, const LevelEventFields& fields) {
    EngineContext::CurrentEvents().OnAnalyticsEvent("level_fail", LevelRecord(level, attempt, fields));
}

} // namespace platform
