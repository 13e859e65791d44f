// HandDriver: steers the measuring hand to the customer with the on-screen touch pad.
//
// Once the hand has come in (the tutorial hand shows the gesture), the finger presses the pad and pushes
// it towards where the hand must go: the point of the hand's path a step ahead, on the side of the
// "Measure" trigger. The push is taken apart along the hand's own forward and right axes, which the
// pad's Vertical and Horizontal axes move it along, so the hand heads for that point whichever way it
// faces. The finger lifts when the hand has arrived and its mover has switched off.
#pragma once

#include "app/autoplay/PathProbe.h"
#include "app/autoplay/StageDriver.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <string>

class ManualHandMove;
namespace platform {
class RectTransform;
class TouchPad;
} // namespace platform

namespace app {

class HandDriver : public StageDriver {
public:
    // How far ahead of the hand, in path parameter, the push aims.
    static constexpr float kLead = 0.02f;

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
    // Presses the pad where it can be reached, lifting the finger first; says what it waits for.
    std::string PressPad(platform::Scene& scene, platform::TouchPad& pad, Finger& finger);
    // Pushes the pressed pad so the hand heads for `goal` along its path.
    void Push(const ManualHandMove& mover, const platform::TouchPad& pad, const platform::RectTransform& rect,
              glm::vec3 goal, Finger& finger);

    bool pressed_ = false;
    glm::vec2 pressPoint_{0.0f};
    // The nearest the hand has come to the trigger, in centimetres: the watchdog's progress.
    long closest_ = std::numeric_limits<long>::max();
    PathProbe probe_;
};

} // namespace app
