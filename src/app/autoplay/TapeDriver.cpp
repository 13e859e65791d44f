#include "app/autoplay/TapeDriver.h"

#include "app/autoplay/ScreenProbe.h"
#include "game/stages/MeasureHand.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace app {
namespace {

using Bounds = platform::Collider::Bounds;

// World units: close enough to a goal along the axis, and clear of a zone's edge when outside it.
constexpr float kTolerance = 0.004f;
constexpr float kClearance = 0.03f;
// Game time after which a handle that no longer moves towards its goal has gone as far as it can.
constexpr double kBlockedAfter = 0.5;

std::string NameOf(int measurement) {
    return measurement == MeasureHand::kBreadth ? "breadth"
           : measurement == MeasureHand::kWrist ? "wrist"
                                                : "length";
}

// The handle follows the pointer along world x, or along world y for the length.
int AxisOf(const MeasureHand& tape) {
    return tape.isLength ? 1 : 0;
}

float Middle(const Bounds& b, int axis) {
    return (b.min[axis] + b.max[axis]) * 0.5f;
}

Bounds BoundsOfHandle(const MeasureHand& tape) {
    const glm::vec3 at = tape.GetTransform().Position();
    const platform::Collider* own = tape.GetComponent<platform::Collider>();
    return own != nullptr ? own->WorldBounds() : Bounds{at, at};
}

// Whether a zone lies across the handle's way, and, for the length, takes in heights the handle takes.
bool LiesAcross(const MeasureHand& tape, const Bounds& zone, const Bounds& handle) {
    const int axis = AxisOf(tape);
    for (int other = 0; other < 3; ++other) {
        if (other != axis && (zone.min[other] > handle.max[other] || zone.max[other] < handle.min[other])) {
            return false;
        }
    }
    const MeasureHand::Band heights = tape.HeightBand();
    return !tape.isLength || (zone.max[axis] > heights.low && zone.min[axis] < heights.high);
}

// The live "Perfect" zone the handle can slide into for this measurement: one that lies across its line
// of travel, the nearest along it. The length measurement's zone is the tape's own perfect trigger.
const platform::Collider* ZoneFor(const platform::Scene& scene, const MeasureHand& tape) {
    std::vector<platform::Collider*> candidates;
    if (tape.isLength && tape.perfectTrigger) {
        candidates = tape.perfectTrigger->GetComponentsInChildren<platform::Collider>();
    }
    if (candidates.empty()) {
        candidates = scene.FindObjectsOfType<platform::Collider>();
    }
    const int axis = AxisOf(tape);
    const Bounds handle = BoundsOfHandle(tape);
    const float along = tape.GetTransform().Position()[axis];
    const platform::Collider* best = nullptr;
    float nearest = 0.0f;
    for (const platform::Collider* zone : candidates) {
        if (!zone->InPhysics() || !zone->GetGameObject().CompareTag(MeasureHand::kPerfect)) {
            continue;
        }
        const Bounds b = zone->WorldBounds();
        const float d = std::abs(Middle(b, axis) - along);
        if (LiesAcross(tape, b, handle) && (best == nullptr || d < nearest)) {
            best = zone;
            nearest = d;
        }
    }
    return best;
}

// The pointer x nearest to `x` that the tape follows: its band's ends are refused, so the finger stays
// a hair inside them.
float InsideBand(const MeasureHand::Band& band, float x) {
    const float low = std::nextafter(band.low, band.high);
    const float high = std::nextafter(band.high, band.low);
    return low <= high ? std::clamp(x, low, high) : x;
}

glm::vec2 ScreenOf(const platform::Camera& camera, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

// Millimetres: the handle's jitter below them is not progress.
double Rounded(float value) {
    return static_cast<double>(std::lround(value * 1000.0f));
}

} // namespace

void TapeDriver::Begin(int measurement) {
    measurement_ = measurement;
    phase_ = Phase::Settle;
    stillSince_ = platform::Engine::Current().GetTime().GameTime();
    retrying_ = false;
    retries_ = 0;
    restingSince_ = -1.0;
    notePressed_ = false;
    tappedAt_ = -1.0;
}

DriverStatus TapeDriver::Step(platform::Scene& scene, Finger& finger) {
    const double now = platform::Engine::Current().GetTime().GameTime();
    MeasureHand* tape = scene.FindObjectOfType<MeasureHand>();
    if (tape == nullptr) {
        return {"the measuring tape", ProgressMark("none")};
    }
    if (!tape->Enabled()) {
        return {"the measuring tape to start", ProgressMark("off")};
    }
    const int k = tape->measureCounter;
    if (k > MeasureHand::kLastMeasurement || k != measurement_) {
        if (finger.IsDown()) {
            finger.Release();
        }
        if (k > MeasureHand::kLastMeasurement) {
            return {"the level-complete panel", ProgressMark("noted")};
        }
        Begin(k);
        return {"the " + NameOf(k) + " measurement to open",
                ProgressMark("measurement", {static_cast<double>(k)})};
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return {"a camera to see the tape through", ProgressMark("no camera")};
    }
    const glm::vec3 at = tape->GetTransform().Position();
    std::string verdict = tape->fittingText ? tape->fittingText->text : std::string();
    // The verdict label's text is the mark's label.
    ProgressMark mark(verdict, {static_cast<double>(k), Rounded(at.x), Rounded(at.y), Rounded(at.z),
                                static_cast<double>(retries_)});
    const View view{scene, *tape, *camera, now, NameOf(k), std::move(verdict), std::move(mark)};
    switch (phase_) {
    case Phase::Settle:
        return Settle(view, finger);
    case Phase::Drag:
        return Drag(view, finger);
    case Phase::Note:
    default:
        return Note(view, finger);
    }
}

DriverStatus TapeDriver::Settle(const View& view, Finger& finger) {
    if (finger.IsDown()) {
        finger.Release();
        return {"the finger to lift", view.mark};
    }
    // The handle and the camera are moved on between measurements; it is pressed once both rest.
    const glm::vec3 at = view.tape.GetTransform().Position();
    const glm::vec3 seen = view.camera.WorldToScreenPoint(at);
    if (!view.tape.isSetting || !view.tape.showFitting || glm::distance(seen, lastSeen_) > 0.01f) {
        stillSince_ = view.now;
    }
    lastSeen_ = seen;
    if (view.now - stillSince_ < kSettle - 1e-6) {
        return {"the tape handle to be live for the " + view.name, view.mark};
    }
    const platform::Collider* zone = ZoneFor(view.scene, view.tape);
    if (zone == nullptr) {
        return {"a \"Perfect\" zone across the handle's way for the " + view.name, view.mark};
    }
    const auto point = ScreenProbe::PressPointOf(view.scene, view.tape.GetGameObject());
    if (!point) {
        return {"the tape handle to be pressable", view.mark};
    }
    const int axis = AxisOf(view.tape);
    side_ = at[axis] < Middle(zone->WorldBounds(), axis) ? -1.0f : 1.0f;
    finger.Press(*point);
    pointer_ = *point;
    phase_ = Phase::Drag;
    restingSince_ = -1.0;
    lastAlong_ = at[axis];
    movedAt_ = view.now;
    return {"the tape handle to follow the finger", view.mark};
}

DriverStatus TapeDriver::Drag(const View& view, Finger& finger) {
    const platform::Collider* zone = ZoneFor(view.scene, view.tape);
    if (!finger.IsDown() || zone == nullptr) {
        phase_ = Phase::Settle;
        stillSince_ = view.now;
        return {"the tape handle to be pressed again", view.mark};
    }
    const bool outsideWanted = wristOutside_ && measurement_ == MeasureHand::kWrist;
    const float goal = GoalFor(view, *zone, outsideWanted);
    const float along = view.tape.GetTransform().Position()[AxisOf(view.tape)];
    if (std::abs(along - lastAlong_) > 1e-4f) {
        lastAlong_ = along;
        movedAt_ = view.now;
    }
    // Gone as far as it can: the finger is held at the edge of the screen or of the band, and the
    // handle stands still. (A handle refusing heights outside its bounds stands still too, while the
    // finger goes on until the handle jumps in.)
    const bool blocked = view.now - movedAt_ >= kBlockedAfter;
    if (std::abs(goal - along) > kTolerance && !blocked) {
        StepTowards(view, finger, goal);
        restingSince_ = -1.0;
        return {"the tape handle to reach its goal for the " + view.name, view.mark};
    }
    return AwaitVerdict(view, finger, outsideWanted);
}

float TapeDriver::GoalFor(const View& view, const platform::Collider& zone, bool outsideWanted) const {
    const int axis = AxisOf(view.tape);
    // A retry goes the other way first: out of the zone (or back into it) and then on as before.
    const bool intoZone = outsideWanted == retrying_;
    const Bounds b = zone.WorldBounds();
    const Bounds own = BoundsOfHandle(view.tape);
    const float reach = (own.max[axis] - own.min[axis]) * 0.5f + kClearance;
    float goal = Middle(b, axis);
    if (!intoZone) {
        // Noting outside: past the zone, on the far side from the start; a retry leaves by the side it
        // came in.
        const float side = outsideWanted ? -side_ : side_;
        goal = side > 0.0f ? b.max[axis] + reach : b.min[axis] - reach;
    }
    if (view.tape.isLength) {
        // The handle refuses heights at or beyond its bounds.
        const MeasureHand::Band heights = view.tape.HeightBand();
        goal = std::clamp(goal, heights.low + kTolerance, heights.high - kTolerance);
    }
    return goal;
}

void TapeDriver::StepTowards(const View& view, Finger& finger, float goal) {
    const glm::vec3 at = view.tape.GetTransform().Position();
    glm::vec3 there = at;
    there[AxisOf(view.tape)] = goal;
    glm::vec2 step = ScreenOf(view.camera, there) - ScreenOf(view.camera, at);
    const float length = glm::length(step);
    if (length > kMaxStep) {
        step *= kMaxStep / length;
    }
    pointer_ += step;
    const glm::vec2 screen = platform::Screen::Size();
    pointer_ = glm::clamp(pointer_, glm::vec2(1.0f), screen - 1.0f);
    if (!view.tape.isLength) {
        pointer_.x = InsideBand(view.tape.PointerBand(), pointer_.x);
    }
    if (glm::distance(pointer_, finger.Position()) > 0.01f) {
        movedAt_ = view.now;
    }
    finger.MoveTo(pointer_);
}

DriverStatus TapeDriver::AwaitVerdict(const View& view, Finger& finger, bool outsideWanted) {
    if (restingSince_ < 0.0) {
        restingSince_ = view.now;
    }
    const bool perfect = MeasureHand::IsPerfectVerdict(view.verdict);
    const bool good = outsideWanted ? !view.verdict.empty() && !perfect : perfect;
    if (!retrying_ && good) {
        finger.Release();
        phase_ = Phase::Note;
        return {"the size note of the " + view.name, view.mark};
    }
    if (view.now - restingSince_ >= kVerdictWait - 1e-6 && (retrying_ || retries_ < kRetries)) {
        if (retrying_) {
            retrying_ = false;
        } else {
            retrying_ = true;
            ++retries_;
        }
        restingSince_ = -1.0;
        movedAt_ = view.now;
    }
    return {outsideWanted ? "a verdict off the perfect zone for the " + view.name
                          : "the verdict label to read Perfect for the " + view.name,
            view.mark};
}

DriverStatus TapeDriver::Note(const View& view, Finger& finger) {
    if (notePressed_) {
        finger.Release();
        notePressed_ = false;
        tappedAt_ = view.now;
        return {"the " + view.name + " note's tap to register", view.mark};
    }
    if (tappedAt_ >= 0.0 && view.now - tappedAt_ < kVerdictWait) {
        return {"the " + view.name + " measurement to close", view.mark};
    }
    const auto index = static_cast<std::size_t>(measurement_);
    platform::Button* note = index < view.tape.noteSize.size() ? view.tape.noteSize[index].Get() : nullptr;
    if (note == nullptr) {
        return {"the size note of the " + view.name, view.mark};
    }
    const auto point = ScreenProbe::TapPointOf(view.scene, note->GetGameObject());
    if (!point) {
        return {"the size note of the " + view.name + " to be tappable", view.mark};
    }
    finger.Press(*point);
    notePressed_ = true;
    return {"the " + view.name + " note's tap to register", view.mark};
}

} // namespace app
