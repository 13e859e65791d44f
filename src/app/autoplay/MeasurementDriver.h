// MeasurementDriver: the measurement stage, in its two phases: the measuring hand steered to the
// customer with the touch pad, then the three measurements with the tape.
#pragma once

#include "app/autoplay/HandDriver.h"
#include "app/autoplay/StageDriver.h"
#include "app/autoplay/TapeDriver.h"

namespace app {

class MeasurementDriver : public StageDriver {
public:
    // `wristOutside`: the wrist is noted outside its perfect zone.
    explicit MeasurementDriver(bool wristOutside) : tape_(wristOutside) {}

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
    HandDriver hand_;
    TapeDriver tape_;
};

} // namespace app
