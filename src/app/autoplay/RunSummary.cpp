#include "app/autoplay/RunSummary.h"

#include "platform/data/KeyValueStore.h"

#include <nlohmann/json.hpp>

namespace app {

const std::vector<std::string>& RunSummary::Keys() {
    static const std::vector<std::string> keys{
        "LevelCounter", "SewingState", "OccasionType", "attempts", "LevelManager",
        "moneyCounter", "IsPlayMusic", "IsVibration",  "IsTight",  "IsSkirtConference"};
    return keys;
}

nlohmann::json RunSummary::Fields(long levels, const platform::KeyValueStore& store) {
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& key : Keys()) {
        if (!store.HasKey(key)) {
            continue;
        }
        // The store keeps integers and texts apart; a text key reads as the default integer both ways.
        const int a = store.GetInt(key, 0);
        const int b = store.GetInt(key, 1);
        if (a == b) {
            values[key] = a;
        } else {
            values[key] = store.GetString(key);
        }
    }
    return {{"levels", levels}, {"store", values}};
}

} // namespace app
