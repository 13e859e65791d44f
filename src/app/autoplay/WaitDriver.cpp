/*
 * Lifts a held finger, then reports a mark that never changes.
 */
#include "app/autoplay/WaitDriver.h"

namespace app {

DriverStatus WaitDriver::Step(platform::Scene&, Finger& finger) {
    if (finger.IsDown()) {
        finger.Release();
    }
    return {waitingFor_, ProgressMark("watching")};
}

} // namespace app
