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
    const ProgressMark progress("cut", {cut});
    if (joint->isCuttingFinish) {
        if (finger.IsDown()) {
            finger.Release();
        }
        return {"the level-complete panel", ProgressMark("all cut", {cut})};
    }
    platform::GameObject& scissors = joint->GetGameObject();
    const platform::PathComponent* path = joint->connectedPath.Get();
    if (!pressed_) {
        if (finger.IsDown()) {
            finger.Release();
            return {"the scissors to be pressable", progress};
        }
        const auto point = ScreenProbe::PressPointOf(scene, scissors);
        if (!point) {
            return {"the scissors to be pressable", progress};
        }
        finger.Press(*point);
        pressed_ = true;
        reached_ = path != nullptr ? probe_.Nearest(*path, scissors.GetTransform().Position()) : 0.0f;
        return {"the scissors to follow", progress};
    }
    if (path == nullptr) {
        return {"a cutting line for the scissors", progress};
    }
    const float at = probe_.Nearest(*path, scissors.GetTransform().Position());
    // Along a loop the scissors may pass the seam between the end and the start of the parameter.
    float ahead = at;
    if (path->Loops()) {
        const float turns = std::floor(reached_);
        ahead = turns + at;
        if (ahead + 0.5f < reached_) {
            ahead += 1.0f;
        }
    }
    const float limit = path->Loops() ? 3.0f : 1.0f;
    reached_ = std::min(limit, std::max(reached_, ahead + kLead));
    const glm::vec3 target =
        PathProbe::PointAt(*path, path->Loops() ? reached_ - std::floor(reached_) : reached_);
    if (const auto point = ScreenProbe::WorldToScreen(platform::Camera::Main(), target)) {
        finger.MoveTo(*point);
    }
    const double where = static_cast<int>(std::lround(reached_ * 100.0f));
    if (reached_ >= limit) {
        return {"the last cloth pieces to be cut", progress};
    }
    return {"the scissors to cut along the line", ProgressMark("cut, along", {cut, where})};
}

} // namespace app
