/*
 * Maps each listed occasion to fixed text; a value outside the enum leaves the switch, so 7 gives
 * "7".
 */
#include "game/core/OccasionName.h"

std::string OccasionName(OccasionType occasion) {
    switch (occasion) {
    case OccasionType::Wedding:
        return "Wedding";
    case OccasionType::Party:
        return "Party";
    case OccasionType::Conference:
        return "Conference";
    case OccasionType::Vacation:
        return "Vacation";
    }
    return std::to_string(static_cast<int>(occasion));
}
