#include "app/autoplay/MeasurementDriver.h"

#include "game/stages/ManualHandMove.h"
#include "platform/core/Scene.h"

namespace app {

DriverStatus MeasurementDriver::Step(platform::Scene& scene, Finger& finger) {
    // The hand mover switches itself off when the hand arrives; a stage without one starts at the tape.
    const ManualHandMove* mover = scene.FindObjectOfType<ManualHandMove>();
    if (mover != nullptr && mover->Enabled()) {
        return hand_.Step(scene, finger);
    }
    return tape_.Step(scene, finger);
}

} // namespace app
