/*
 * Adds three delays, which may be fractional, into one absolute moment.
 */
#include "game/services/FireTime.h"

namespace TARSEL {

std::chrono::system_clock::time_point FireTime::Delay() const {
    // All parts are brought to seconds: 30 seconds, 1.5 minutes and 1 hour give 30 + 90 + 3600 =
    // 3720.
    const std::chrono::duration<double> delay(delaySeconds + delayMinutes * 60.0 + delayHours * 3600.0);
    // Rounding to the clock's own duration keeps the sum a plain system_clock time_point.
    return std::chrono::system_clock::now() + std::chrono::round<std::chrono::system_clock::duration>(delay);
}

void FireTime::Describe(platform::TypeBuilder<FireTime>& type) {
    type.Field<&FireTime::delaySeconds>("delaySeconds")
        .Field<&FireTime::delayMinutes>("delayMinutes")
        .Field<&FireTime::delayHours>("delayHours");
}

} // namespace TARSEL
