// LevelEventFields: the optional parts of the publisher's level events; all empty unless set.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct LevelEventFields {
    std::optional<int> score;
    std::string levelCollection1;
    std::string levelCollection2;
    std::string missionType;
    std::string missionName;
    // Free-form extra data, as the caller writes it.
    std::string extraData;
};

} // namespace platform
