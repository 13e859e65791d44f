// CuttingDriver: presses the scissors and drags them along the cutting line until the cut is done.
//
// The finger leads the scissors by a little along the line: each frame it goes to the screen point of
// the line a step ahead of where the scissors stand, so they follow it piece by piece.
#pragma once

#include "app/autoplay/PathProbe.h"
#include "app/autoplay/StageDriver.h"

#include <glm/vec3.hpp>
#include <string>

class CorvaneJoint;
namespace platform {
class PathComponent;
}

namespace app {

class CuttingDriver : public StageDriver {
public:
    // How far ahead of the scissors, in path parameter, the finger goes.
    static constexpr float kLead = 0.02f;
    // The most turns the finger leads the scissors round a looping line.
    static constexpr float kTurns = 3.0f;

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
    // Presses the scissors where they show, lifting the finger first; says what it waits for.
    std::string PressScissors(platform::Scene& scene, CorvaneJoint& joint, Finger& finger);
    // Moves the finger a lead ahead of the scissors along the line, never past `limit`.
    void Follow(const platform::PathComponent& path, glm::vec3 scissors, float limit, Finger& finger);

    bool pressed_ = false;
    // The path parameter the finger has reached; it only moves forward.
    float reached_ = 0.0f;
    PathProbe probe_;
};

} // namespace app
