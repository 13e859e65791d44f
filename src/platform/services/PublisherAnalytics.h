// PublisherAnalytics: a stand-in for the publisher's analytics SDK: game start and level events.
//
// Each call is an analytics event for the engine's listeners: "game_start", "level_start",
// "level_complete" and "level_fail"; the level events carry `level` and `attempt`, and an optional field
// only when it is set.
#pragma once

#include "platform/services/LevelEventFields.h"

#include <string>

namespace platform {

class PublisherAnalytics {
public:
    static void GameStart();
    static void LevelStart(int level, int attempt, const LevelEventFields& fields = {});
    // `reward` is left out of the event when empty.
    static void LevelComplete(int level, int attempt, const LevelEventFields& fields = {},
                              const std::string& reward = {});
    static void LevelFail(int level, int attempt, const LevelEventFields& fields = {});
};

} // namespace platform
