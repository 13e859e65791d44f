// SewingDriver: holds the sewing machine's pedal until the seam is done.
//
// At every corner the machine stops the pedal when the cloth has turned, so the finger lifts and
// presses again, as a player must.
#pragma once

#include "app/autoplay/StageDriver.h"

class SewingClutch;

namespace app {

class SewingDriver : public StageDriver {
public:
    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
};

} // namespace app
