/*
 * Holds the pedal down until the machine reports the seam complete, deciding afresh each frame
 * from the finger and the pedal. A stop under the finger costs one step to lift and a later one to
 * press, and each status carries the stitch count and cloth pose as progress.
 */
#include "app/autoplay/SewingDriver.h"

#include "app/autoplay/ScreenProbe.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingCloth.h"
#include "game/stages/SewingClutch.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace app {
namespace {

// Where the cloth is and how many stitches show: both move while the machine sews.
ProgressMark ClothProgress(const Sewing& machine, const SewingCloth* cloth) {
    // The label differs from the one below, so a cloth appearing or vanishing also changes the
    // mark.
    if (cloth == nullptr) {
        return ProgressMark("stitches", {static_cast<double>(machine.count)});
    }
    const glm::vec3 p = cloth->GetGameObject().GetTransform().Position();
    const glm::vec3 e = cloth->GetGameObject().GetTransform().EulerAngles();
    return ProgressMark("stitches, cloth",
                        {static_cast<double>(machine.count), p.x, p.y, p.z, e.x, e.y, e.z});
}

} // namespace

DriverStatus SewingDriver::Step(platform::Scene& scene, Finger& finger) {
    SewingClutch* pedal = scene.FindObjectOfType<SewingClutch>();
    Sewing* machine = pedal != nullptr ? pedal->_Sewing.Get() : nullptr;
    if (pedal == nullptr || machine == nullptr) {
        return {"the sewing machine's pedal", ProgressMark("none")};
    }
    const SewingCloth* cloth = machine->_SewingCloth.Get();
    const ProgressMark progress = ClothProgress(*machine, cloth);
    // Tested before the pedal, so a finished seam lifts the finger and is never pressed again.
    if (machine->isSewingComplete) {
        if (finger.IsDown()) {
            finger.Release();
        }
        return {"the level-complete panel", progress};
    }
    if (finger.IsDown()) {
        // The pedal was stopped under the finger (a corner turn ended): lift it to press again.
        if (pedal->isStop) {
            // Returns after lifting; the next step sees the finger up and looks for a press point
            // again.
            finger.Release();
            return {"the pedal to be pressed again", progress};
        }
        return {"the cloth to run under the needle", progress};
    }
    const auto point = ScreenProbe::PressPointOf(scene, pedal->GetGameObject());
    if (!point) {
        return {"the pedal to be pressable", progress};
    }
    finger.Press(*point);
    return {"the cloth to run under the needle", progress};
}

} // namespace app
