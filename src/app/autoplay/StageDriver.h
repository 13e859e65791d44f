// StageDriver: plays one stage of an order through the finger, one frame at a time.
//
// A driver looks at the scene to decide, acts only through the Finger, and says what it is waiting for
// and how far it has got, which the stall watchdog reads.
#pragma once

#include "app/autoplay/Finger.h"
#include "app/autoplay/ProgressMark.h"

#include <string>

namespace platform {
class Scene;
}

namespace app {

struct DriverStatus {
    // What the bot needs to happen next, in words for the stall message.
    std::string waitingFor;
    // Changes whenever the stage moves on; the watchdog compares it frame to frame.
    ProgressMark progress;
};

class StageDriver {
public:
    virtual ~StageDriver() = default;
    // Decides this frame's action and queues it on `finger`.
    virtual DriverStatus Step(platform::Scene& scene, Finger& finger) = 0;
};

} // namespace app
