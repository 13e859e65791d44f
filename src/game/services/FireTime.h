// FireTime: when a local notification fires, as a delay from now.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <chrono>

namespace TARSEL {

struct FireTime {
    double delaySeconds = 0.0;
    double delayMinutes = 0.0;
    double delayHours = 0.0;

    // Now plus the three delays. A system_clock moment is the same instant whatever the local time zone;
    // showing it as local date and time is up to whoever prints it.
    std::chrono::system_clock::time_point Delay() const;

    static void Describe(platform::TypeBuilder<FireTime>& type);
};

} // namespace TARSEL
