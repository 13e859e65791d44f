/*
 * Plays the cutting stage as one long drag. Step waits for the scissors, presses them once, then
 * has Follow move the finger along the connected line every frame, and lifts it when the joint
 * reports the cut finished. The press and the distance reached are kept between frames, so one
 * driver must serve the whole cut.
 */
#include "app/autoplay/CuttingDriver.h"

#include "app/autoplay/PathProbe.h"
#include "app/autoplay/ScreenProbe.h"
#include "game/stages/CorvaneJoint.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PathComponent.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace app {

DriverStatus CuttingDriver::Step(platform::Scene& scene, Finger& finger) {
    CorvaneJoint* joint = scene.FindObjectOfType<CorvaneJoint>();
    if (joint == nullptr) {
        return {"the scissors", ProgressMark("none")};
    }
    const double cut = joint->totalCount;
    if (joint->isCuttingFinish) {
        if (finger.IsDown()) {
            finger.Release();
        }
        return {"the level-complete panel", ProgressMark("all cut", {cut})};
    }
    if (!pressed_) {
        return {PressScissors(scene, *joint, finger), ProgressMark("cut", {cut})};
    }
    const platform::PathComponent* path = joint->connectedPath.Get();
    if (path == nullptr) {
        return {"a cutting line for the scissors", ProgressMark("cut", {cut})};
    }
    const float limit = path->Loops() ? kTurns : 1.0f;
    Follow(*path, joint->GetTransform().Position(), limit, finger);
    if (reached_ >= limit) {
        return {"the last cloth pieces to be cut", ProgressMark("cut", {cut})};
    }
    // Progress is counted in hundredths of the line, so 0.456 becomes 46 and smaller movements
    // leave the mark unchanged.
    const double where = static_cast<int>(std::lround(reached_ * 100.0f));
    return {"the scissors to cut along the line", ProgressMark("cut, along", {cut, where})};
}

std::string CuttingDriver::PressScissors(platform::Scene& scene, CorvaneJoint& joint, Finger& finger) {
    // A finger already down is lifted and the press left for a later frame, so the press on the
    // scissors is a new one.
    if (finger.IsDown()) {
        finger.Release();
        return "the scissors to be pressable";
    }
    platform::GameObject& scissors = joint.GetGameObject();
    const auto point = ScreenProbe::PressPointOf(scene, scissors);
    if (!point) {
        return "the scissors to be pressable";
    }
    finger.Press(*point);
    pressed_ = true;
    const platform::PathComponent* path = joint.connectedPath.Get();
    // Leading starts from where the scissors stand on the line, not from its beginning.
    reached_ = path != nullptr ? probe_.Nearest(*path, scissors.GetTransform().Position()) : 0.0f;
    return "the scissors to follow";
}

void CuttingDriver::Follow(const platform::PathComponent& path, glm::vec3 scissors, float limit,
                           Finger& finger) {
    const float at = probe_.Nearest(path, scissors);
    // Along a loop the scissors may pass the seam between the end and the start of the parameter.
    float ahead = at;
    if (path.Loops()) {
        const float turns = std::floor(reached_);
        ahead = turns + at;
        if (ahead + 0.5f < reached_) {
            ahead += 1.0f;
        }
    }
    // The finger does not move back when the scissors lag: with 0.50 reached and the scissors at
    // 0.45 on an open line, 0.47 is ignored and 0.50 stays.
    reached_ = std::min(limit, std::max(reached_, ahead + kLead));
    // On a loop whole turns are dropped to get a point on the line, so 1.25 becomes 0.25; an open
    // line uses the value as it is.
    const glm::vec3 target =
        PathProbe::PointAt(path, path.Loops() ? reached_ - std::floor(reached_) : reached_);
    // With no screen point for the target the finger stays where it is, and the next frame tries
    // again.
    if (const auto point = ScreenProbe::WorldToScreen(platform::Camera::Main(), target)) {
        finger.MoveTo(*point);
    }
}

} // namespace app
