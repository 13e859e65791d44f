#include "app/autoplay/HandDriver.h"

#include "app/autoplay/PathProbe.h"
#include "app/autoplay/ScreenProbe.h"
#include "game/stages/ManualHandMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

namespace app {
namespace {

// The live trigger nearest to the hand with the tag that ends the hand's way.
const platform::Collider* MeasureTrigger(const platform::Scene& scene, glm::vec3 hand) {
    const platform::Collider* best = nullptr;
    float nearest = 0.0f;
    for (const platform::Collider* collider : scene.FindObjectsOfType<platform::Collider>()) {
        if (!collider->InPhysics() || !collider->GetGameObject().CompareTag(ManualHandMove::kMeasureTag)) {
            continue;
        }
        const platform::Collider::Bounds b = collider->WorldBounds();
        const float d = glm::distance((b.min + b.max) * 0.5f, hand);
        if (best == nullptr || d < nearest) {
            best = collider;
            nearest = d;
        }
    }
    return best;
}

// Where the hand should head now: a step along its path towards the trigger, or the trigger itself
// when the hand roams free or is within a step of it.
glm::vec3 Aim(PathProbe& probe, const platform::PathComponent* path, glm::vec3 hand, glm::vec3 goal) {
    if (path == nullptr) {
        return goal;
    }
    const float at = probe.Nearest(*path, hand);
    const float to = probe.Nearest(*path, goal);
    float ahead = to - at;
    // Round a loop the shorter way.
    if (path->Loops() && std::abs(ahead) > 0.5f) {
        ahead -= std::copysign(1.0f, ahead);
    }
    if (std::abs(ahead) <= HandDriver::kLead) {
        return goal;
    }
    return PathProbe::PointAt(*path, at + std::copysign(HandDriver::kLead, ahead));
}

// Pixels per canvas unit of the canvas the pad is laid out on.
float PixelsPerUnit(const platform::RectTransform& rect) {
    const platform::Canvas* canvas = rect.RootCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace

DriverStatus HandDriver::Step(platform::Scene& scene, Finger& finger) {
    ManualHandMove* mover = scene.FindObjectOfType<ManualHandMove>();
    if (mover == nullptr) {
        return {"the measuring hand", ProgressMark("none")};
    }
    if (!mover->Enabled()) {
        if (finger.IsDown()) {
            finger.Release();
        }
        return {"the tape to take over", ProgressMark("arrived")};
    }
    if (!mover->isTutorialShown) {
        return {"the measuring hand to come in", ProgressMark("entering")};
    }
    const glm::vec3 hand = mover->GetTransform().Position();
    const platform::Collider* trigger = MeasureTrigger(scene, hand);
    if (trigger == nullptr) {
        return {"a \"Measure\" trigger for the hand to reach", ProgressMark("no trigger")};
    }
    const platform::Collider::Bounds bounds = trigger->WorldBounds();
    const glm::vec3 goal = (bounds.min + bounds.max) * 0.5f;
    closest_ = std::min(closest_, std::lround(glm::distance(hand, goal) * 100.0f));
    const ProgressMark progress("hand", {static_cast<double>(closest_)});

    platform::TouchPad* pad = scene.FindObjectOfType<platform::TouchPad>();
    const platform::RectTransform* rect =
        pad != nullptr ? pad->GetComponent<platform::RectTransform>() : nullptr;
    if (pad == nullptr || !pad->Enabled() || rect == nullptr) {
        return {"the touch pad", progress};
    }
    if (!pressed_ || !finger.IsDown()) {
        return {PressPad(scene, *pad, finger), progress};
    }
    Push(*mover, *pad, *rect, goal, finger);
    return {"the hand to reach the \"Measure\" trigger", progress};
}

std::string HandDriver::PressPad(platform::Scene& scene, platform::TouchPad& pad, Finger& finger) {
    if (finger.IsDown()) {
        finger.Release();
        return "the touch pad to be pressed";
    }
    const auto point = ScreenProbe::ReachablePointOf(scene, pad.GetGameObject());
    if (!point) {
        return "the touch pad to be pressable";
    }
    finger.Press(*point);
    pressPoint_ = *point;
    pressed_ = true;
    return "the hand to follow the touch pad";
}

void HandDriver::Push(const ManualHandMove& mover, const platform::TouchPad& pad,
                      const platform::RectTransform& rect, glm::vec3 goal, Finger& finger) {
    const platform::Transform& hand = mover.GetTransform();
    const glm::vec3 toward = Aim(probe_, mover.connectedPath.Get(), hand.Position(), goal) - hand.Position();
    // The pad moves the hand by forward x Vertical + right x Horizontal.
    glm::vec2 push{glm::dot(toward, hand.Right()), glm::dot(toward, hand.Forward())};
    const float length = glm::length(push);
    push = length > 1e-6f ? push / length : glm::vec2(0.0f);
    // A full push reads as a whole axis: the pad's radius in canvas units (with none, any push is full).
    const float reach = (pad.radius > 0.0f ? pad.radius : 50.0f) * PixelsPerUnit(rect);
    const glm::vec2 screen = platform::Screen::Size();
    finger.MoveTo(glm::clamp(pressPoint_ + push * reach, glm::vec2(1.0f), screen - 1.0f));
}

} // namespace app
