// TapeDriver: takes the customer's three measurements with the tape handle and notes each size.
//
// For each measurement (breadth and wrist across, along world x; length up and down, along world y) it
// waits for the tape to be live and still, presses the handle where it shows on the screen and drags it
// into the measurement's "Perfect" zone, read from the zones' colliders. It holds the handle there
// until the verdict label reads "Perfect", lets go and taps the measurement's size note. When the
// wrist is to be noted outside its zone, it drags the handle through the zone and past it and waits
// for the verdict of the side it left on instead. A zone that gives no verdict (the handle already lay
// in it when the verdicts came on) is left and entered again, a few times at most. The finger stays
// within the pointer band and the heights the tape itself accepts.
#pragma once

#include "app/autoplay/StageDriver.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

class MeasureHand;
namespace platform {
class Camera;
class Collider;
} // namespace platform

namespace app {

class TapeDriver : public StageDriver {
public:
    // How long the handle and the camera must stand still before the handle is pressed (s).
    static constexpr double kSettle = 0.25;
    // How long the handle rests at its goal for a verdict before it tries the zone again (s).
    static constexpr double kVerdictWait = 0.3;
    // Tries of the zone again, per measurement.
    static constexpr int kRetries = 3;
    // The farthest the finger moves in one frame, in pixels, so the handle cannot skip a zone.
    static constexpr float kMaxStep = 10.0f;

    // `wristOutside`: the wrist is noted outside its perfect zone (the outfit will be too tight).
    explicit TapeDriver(bool wristOutside) : wristOutside_(wristOutside) {}

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
    enum class Phase { Settle, Drag, Note };

    // What a frame of an open measurement looks at.
    struct View {
        platform::Scene& scene;
        MeasureHand& tape;
        const platform::Camera& camera;
        double now;
        // The measurement's name in messages ("breadth", "wrist", "length").
        std::string name;
        // The verdict label's text, also the mark's label.
        std::string verdict;
        ProgressMark mark;
    };

    void Begin(int measurement);
    // Waits for the handle to rest, live, with a zone across its way, then presses it.
    DriverStatus Settle(const View& view, Finger& finger);
    // Drags the handle to its goal by the zone and waits there for the verdict the policy wants.
    DriverStatus Drag(const View& view, Finger& finger);
    // Where along the axis the handle is to go for the zone: into it or past it.
    float GoalFor(const View& view, const platform::Collider& zone, bool outsideWanted) const;
    // Moves the finger one step towards the goal along the axis, within what the tape accepts.
    void StepTowards(const View& view, Finger& finger, float goal);
    // At the goal: lets go on the wanted verdict, else tries the zone again after a wait.
    DriverStatus AwaitVerdict(const View& view, Finger& finger, bool outsideWanted);
    // Taps the measurement's size note: a press and then the release over it.
    DriverStatus Note(const View& view, Finger& finger);

    bool wristOutside_;
    int measurement_ = -1;
    Phase phase_ = Phase::Settle;
    // Settling: where the handle stood, on the screen with its depth, and since when.
    glm::vec3 lastSeen_{0.0f};
    double stillSince_ = 0.0;
    // Dragging: where the finger is, which side of the zone the handle started on (+1 above it along
    // the axis, -1 below), whether it is trying the zone again, and since when it rests.
    glm::vec2 pointer_{0.0f};
    float side_ = 1.0f;
    bool retrying_ = false;
    int retries_ = 0;
    double restingSince_ = -1.0;
    float lastAlong_ = 0.0f;
    double movedAt_ = 0.0;
    // Noting: a tap pressed on the note, and when it was let go.
    bool notePressed_ = false;
    double tappedAt_ = -1.0;
};

} // namespace app
