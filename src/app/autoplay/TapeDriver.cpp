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
#include <string>
#include <vector>

namespace app {
namespace {

constexpr int kLastMeasurement = 2;
// World units: close enough to a goal along the axis, and clear of a zone's edge when outside it.
constexpr float kTolerance = 0.004f;
constexpr float kClearance = 0.03f;
// Pixels kept clear of the pointer band's edges, which the handle ignores.
constexpr float kBandEdge = 21.0f;
// Game time after which a handle that no longer moves towards its goal has gone as far as it can.
constexpr double kBlockedAfter = 0.5;

bool IsPerfect(const std::string& verdict) {
    return verdict == "Perfect" || verdict == "PERFECT";
}

// Breadth and wrist run along world x, the length along world y.
int AxisOf(int measurement) {
    return measurement < kLastMeasurement ? 0 : 1;
}

platform::Collider::Bounds BoundsOfHandle(const MeasureHand& tape) {
    const glm::vec3 at = tape.GetTransform().Position();
    const platform::Collider* own = tape.GetComponent<platform::Collider>();
    return own != nullptr ? own->WorldBounds() : platform::Collider::Bounds{at, at};
}

// The live "Perfect" zone the handle can slide into for this measurement: one that lies across its line
// of travel, the nearest along it. The length measurement's zone is the tape's own perfect trigger.
const platform::Collider* ZoneFor(const platform::Scene& scene, const MeasureHand& tape, int measurement) {
    std::vector<platform::Collider*> candidates;
    if (measurement == kLastMeasurement && tape.perfectTrigger) {
        candidates = tape.perfectTrigger->GetComponentsInChildren<platform::Collider>();
    }
    if (candidates.empty()) {
        candidates = scene.FindObjectsOfType<platform::Collider>();
    }
    const int axis = AxisOf(measurement);
    const platform::Collider::Bounds handle = BoundsOfHandle(tape);
    const float along = tape.GetTransform().Position()[axis];
    const platform::Collider* best = nullptr;
    float nearest = 0.0f;
    for (const platform::Collider* zone : candidates) {
        if (!zone->InPhysics() || !zone->GetGameObject().CompareTag("Perfect")) {
            continue;
        }
        const platform::Collider::Bounds b = zone->WorldBounds();
        bool across = true;
        for (int other = 0; other < 3; ++other) {
            if (other != axis && (b.min[other] > handle.max[other] || b.max[other] < handle.min[other])) {
                across = false;
            }
        }
        // The length's handle takes no height at or beyond its bounds (maxY is the lower one).
        if (measurement == kLastMeasurement && (b.max[axis] <= tape.maxY || b.min[axis] >= tape.minY)) {
            across = false;
        }
        const float d = std::abs((b.min[axis] + b.max[axis]) * 0.5f - along);
        if (across && (best == nullptr || d < nearest)) {
            best = zone;
            nearest = d;
        }
    }
    return best;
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
    const std::string name = k == 0 ? "breadth" : k == 1 ? "wrist" : "length";
    if (k > kLastMeasurement) {
        if (finger.IsDown()) {
            finger.Release();
        }
        return {"the level-complete panel", ProgressMark("noted")};
    }
    if (k != measurement_) {
        if (finger.IsDown()) {
            finger.Release();
        }
        Begin(k);
        return {"the " + name + " measurement to open",
                ProgressMark("measurement", {static_cast<double>(k)})};
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return {"a camera to see the tape through", ProgressMark("no camera")};
    }
    platform::Transform& handle = tape->GetTransform();
    const glm::vec3 at = handle.Position();
    const std::string verdict = tape->fittingText ? tape->fittingText->text : std::string();
    // The verdict label's text is the mark's label.
    const ProgressMark mark(verdict, {static_cast<double>(k), Rounded(at.x), Rounded(at.y), Rounded(at.z),
                                      static_cast<double>(retries_)});

    if (phase_ == Phase::Settle) {
        if (finger.IsDown()) {
            finger.Release();
            return {"the finger to lift", mark};
        }
        // The handle and the camera are moved on between measurements; it is pressed once both rest.
        const glm::vec3 seen = camera->WorldToScreenPoint(at);
        if (!tape->isSetting || !tape->showFitting || glm::distance(seen, lastSeen_) > 0.01f) {
            stillSince_ = now;
        }
        lastSeen_ = seen;
        if (now - stillSince_ < kSettle - 1e-6) {
            return {"the tape handle to be live for the " + name, mark};
        }
        const platform::Collider* zone = ZoneFor(scene, *tape, k);
        if (zone == nullptr) {
            return {"a \"Perfect\" zone across the handle's way for the " + name, mark};
        }
        const auto point = ScreenProbe::PressPointOf(scene, tape->GetGameObject());
        if (!point) {
            return {"the tape handle to be pressable", mark};
        }
        const platform::Collider::Bounds b = zone->WorldBounds();
        const int axis = AxisOf(k);
        side_ = at[axis] < (b.min[axis] + b.max[axis]) * 0.5f ? -1.0f : 1.0f;
        finger.Press(*point);
        pointer_ = *point;
        phase_ = Phase::Drag;
        restingSince_ = -1.0;
        lastAlong_ = at[axis];
        movedAt_ = now;
        return {"the tape handle to follow the finger", mark};
    }

    if (phase_ == Phase::Drag) {
        const platform::Collider* zone = ZoneFor(scene, *tape, k);
        if (!finger.IsDown() || zone == nullptr) {
            phase_ = Phase::Settle;
            stillSince_ = now;
            return {"the tape handle to be pressed again", mark};
        }
        const int axis = AxisOf(k);
        const bool outsideWanted = wristOutside_ && k == 1;
        // A retry goes the other way first: out of the zone (or back into it) and then on as before.
        const bool intoZone = outsideWanted == retrying_;
        const platform::Collider::Bounds b = zone->WorldBounds();
        const platform::Collider::Bounds own = BoundsOfHandle(*tape);
        const float reach = (own.max[axis] - own.min[axis]) * 0.5f + kClearance;
        float goal = (b.min[axis] + b.max[axis]) * 0.5f;
        if (!intoZone) {
            // Noting outside: past the zone, on the far side from the start; a retry leaves by the
            // side it came in.
            const float side = outsideWanted ? -side_ : side_;
            goal = side > 0.0f ? b.max[axis] + reach : b.min[axis] - reach;
        }
        if (k == kLastMeasurement) {
            // The handle refuses heights at or beyond its bounds (maxY is the lower one).
            goal = std::clamp(goal, tape->maxY + kTolerance, tape->minY - kTolerance);
        }
        const float error = goal - at[axis];
        if (std::abs(at[axis] - lastAlong_) > 1e-4f) {
            lastAlong_ = at[axis];
            movedAt_ = now;
        }
        // Gone as far as it can: the finger is held at the edge of the screen or of the band, and the
        // handle stands still. (A handle refusing heights outside its bounds stands still too, while the
        // finger goes on until the handle jumps in.)
        const bool blocked = now - movedAt_ >= kBlockedAfter;
        if (std::abs(error) > kTolerance && !blocked) {
            glm::vec3 there = at;
            there[axis] = goal;
            glm::vec2 step = ScreenOf(*camera, there) - ScreenOf(*camera, at);
            const float length = glm::length(step);
            if (length > kMaxStep) {
                step *= kMaxStep / length;
            }
            pointer_ += step;
            const glm::vec2 screen = platform::Screen::Size();
            pointer_ = glm::clamp(pointer_, glm::vec2(1.0f), screen - 1.0f);
            if (k < kLastMeasurement) {
                pointer_.x =
                    std::clamp(pointer_.x, tape->minMeasure + kBandEdge, tape->maxMeasure - kBandEdge);
            }
            if (glm::distance(pointer_, finger.Position()) > 0.01f) {
                movedAt_ = now;
            }
            finger.MoveTo(pointer_);
            restingSince_ = -1.0;
            return {"the tape handle to reach its goal for the " + name, mark};
        }
        if (restingSince_ < 0.0) {
            restingSince_ = now;
        }
        const bool good = outsideWanted ? !verdict.empty() && !IsPerfect(verdict) : IsPerfect(verdict);
        if (!retrying_ && good) {
            finger.Release();
            phase_ = Phase::Note;
            return {"the size note of the " + name, mark};
        }
        if (now - restingSince_ >= kVerdictWait - 1e-6 && (retrying_ || retries_ < kRetries)) {
            if (retrying_) {
                retrying_ = false;
            } else {
                retrying_ = true;
                ++retries_;
            }
            restingSince_ = -1.0;
            movedAt_ = now;
        }
        return {outsideWanted ? "a verdict off the perfect zone for the " + name
                              : "the verdict label to read Perfect for the " + name,
                mark};
    }

    // Noting: a tap on the measurement's size note, a press and then the release over it.
    if (notePressed_) {
        finger.Release();
        notePressed_ = false;
        tappedAt_ = now;
        return {"the " + name + " note's tap to register", mark};
    }
    if (tappedAt_ >= 0.0 && now - tappedAt_ < kVerdictWait) {
        return {"the " + name + " measurement to close", mark};
    }
    platform::Button* note = static_cast<std::size_t>(k) < tape->noteSize.size()
                                 ? tape->noteSize[static_cast<std::size_t>(k)].Get()
                                 : nullptr;
    if (note == nullptr) {
        return {"the size note of the " + name, mark};
    }
    const auto point = ScreenProbe::TapPointOf(scene, note->GetGameObject());
    if (!point) {
        return {"the size note of the " + name + " to be tappable", mark};
    }
    finger.Press(*point);
    notePressed_ = true;
    return {"the " + name + " note's tap to register", mark};
}

} // namespace app
