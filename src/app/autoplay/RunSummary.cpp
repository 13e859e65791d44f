#include "app/autoplay/RunSummary.h"

#include "game/core/GameKeys.h"
#include "platform/data/KeyValueStore.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app {

nlohmann::json RunSummary::Fields(long levels, const platform::KeyValueStore& store) {
    nlohmann::json values = nlohmann::json::object();
    for (const std::string_view name : GameKeys::kProgressNames) {
        const std::string key(name);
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
