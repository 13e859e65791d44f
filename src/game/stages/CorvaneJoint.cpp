#include "game/stages/CorvaneJoint.h"

#include "game/core/MainCamera.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

using platform::Tween;

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr float kSlideBack = 2.0f;
constexpr float kSlideTime = 0.75f;
constexpr float kPopTime = 0.2f;
constexpr float kPopScale = 1.5f;
constexpr float kRestScale = 1.1f;
constexpr float kConfettiDelay = 1.0f;

} // namespace

void CorvaneJoint::Awake() {
    _rb = GetComponent<platform::Rigidbody>();
    _tr = GetTransform();
}

void CorvaneJoint::OnPointerDown(const platform::PointerEvent& event) {
    (void)event;
    const platform::Camera* camera = platform::Camera::Main();
    if (camera != nullptr) {
        const glm::vec3 position = _tr->Position();
        screenPoint = camera->WorldToScreenPoint(position);
        const glm::vec3 pointer = platform::Input::Main().MousePosition();
        offset = position - camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
    }
    SetSnipping(1.0f);
    AudioManager::Require().Play(TARSEL::SoundConstants::Clip_Scissor);
}

void CorvaneJoint::OnDrag(const platform::PointerEvent& event) {
    (void)event;
    const platform::Camera* camera = platform::Camera::Main();
    if (camera != nullptr) {
        const glm::vec3 pointer = platform::Input::Main().MousePosition();
        const glm::vec3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z}) + offset;
        platform::RaycastHit hit;
        if (platform::Physics::Main().Raycast(camera->ScreenPointToRay({pointer.x, pointer.y}),
                                              platform::Physics::kUnlimited, layer, hit)) {
            const float fraction = std::clamp(frameCount * platform::Time::Main().DeltaTime(), 0.0f, 1.0f);
            _tr->SetPosition(glm::mix(_tr->Position(), target, fraction));
        }
    }
    if (connectedPath) {
        HoldOnPath();
    }
}

void CorvaneJoint::HoldOnPath() {
    const platform::PathComponent& path = *connectedPath;
    const platform::Transform& pathTransform = path.GetTransform();
    const float p = computePosAtMinDistance();
    _tr->SetPosition(GetPositionForPos(p));
    if (followPathOrientation) {
        const glm::quat rotation = path.LocalRotationAt(p);
        if (!path.OrientationDisabled()) {
            _tr->SetRotation(pathTransform.Rotation() * rotation);
        }
    }
    if (!_rb) {
        return;
    }
    // The path's transform may be scaled; a unit direction keeps the projection and the push true to size.
    glm::vec3 direction = pathTransform.TransformVector(path.ForwardRotationAt(p) * kForward);
    const float length = glm::length(direction);
    if (length <= 0.0f) {
        return;
    }
    direction /= length;
    _rb->velocity = direction * glm::dot(_rb->velocity, direction);
    if (motor) {
        _rb->AddForce(direction * static_cast<float>(motorForce));
    }
}

void CorvaneJoint::OnPointerUp(const platform::PointerEvent& event) {
    (void)event;
    SetSnipping(0.0f);
    AudioManager::Require().Stop(TARSEL::SoundConstants::Clip_Scissor);
}

void CorvaneJoint::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& piece = other.GetGameObject();
    if (!piece.CompareTag("Cloth")) {
        return;
    }
    piece.SetActive(false);
    if (debugCount) {
        ++totalCount;
        return;
    }
    --totalCount;
    // One piece may stay on the line: the cut counts as done before the very last snip.
    if (totalCount <= 1 && !isCuttingFinish) {
        OnCompeleteCutting();
    }
    if (totalCount % 10 == 0) {
        AudioManager::Require().OnVibrate(platform::HapticType::Selection);
    }
}

void CorvaneJoint::OnCompeleteCutting() {
    // A scene event calling it again must not replay the offcut, the pop or the confetti.
    if (isCuttingFinish) {
        return;
    }
    SetSnipping(0.0f);
    isCuttingFinish = true;
    cuttingEdge->SetActive(false);
    dressBorder->SetActive(false);
    GetTransform().SetParent(&unwantedDress->GetTransform());
    Tween::MoveZ(*unwantedDress, unwantedDress->GetTransform().Position().z - kSlideBack, kSlideTime)
        .Ease(platform::Ease::InBack);
    const glm::vec3 scale = cuttedDress->GetTransform().LocalScale();
    Tween::ScaleTo(*cuttedDress, kPopScale * scale, kPopTime).Delay(kSlideTime);
    Tween::ScaleTo(*cuttedDress, kRestScale * scale, kPopTime)
        .Delay(kSlideTime + kPopTime)
        .Ease(platform::Ease::OutBack);
    MainCamera::Require().PlayConfetti(kConfettiDelay);
}

float CorvaneJoint::computePosAtMinDistance() const {
    // Fewer than one step would divide by zero or never advance the fine pass.
    const int coarseSteps = std::max(precision1, 1);
    const int fineSteps = std::max(precision2, 1);
    const float step = 1.0f / static_cast<float>(coarseSteps);
    const glm::vec3 position = _tr->Position();
    float best = 0.0f;
    float smallest = std::numeric_limits<float>::max();
    const auto consider = [&](float p) {
        const float distance = glm::distance(GetPositionForPos(p), position);
        if (distance < smallest) {
            smallest = distance;
            best = p;
        }
    };
    for (int i = 0; i < coarseSteps; ++i) {
        consider(static_cast<float>(i) * step);
    }
    const float lower = best - step;
    const float upper = best + step;
    const float increment = step / static_cast<float>(fineSteps);
    // Counted rather than summed, so the steps do not drift over a long fine pass.
    for (int k = 0;; ++k) {
        const float p = lower + static_cast<float>(k) * increment;
        if (!(p < upper)) {
            break;
        }
        consider(p);
    }
    return best;
}

glm::vec3 CorvaneJoint::GetPositionForPos(float pos) const {
    const platform::PathComponent& path = *connectedPath;
    if (pos < 0.0f) {
        pos = path.Loops() ? pos + 1.0f : 0.0f;
    }
    return path.GetTransform().TransformPoint(path.LocalPositionAt(pos));
}

void CorvaneJoint::SetSnipping(float speed) {
    if (anim) {
        anim->speed = speed;
    }
}

void CorvaneJoint::Describe(platform::TypeBuilder<CorvaneJoint>& type) {
    type.Field("connectedPath", &CorvaneJoint::connectedPath)
        .Field("_rb", &CorvaneJoint::_rb)
        .Field("_tr", &CorvaneJoint::_tr)
        .Field("precision1", &CorvaneJoint::precision1)
        .Field("precision2", &CorvaneJoint::precision2)
        .Field("followPathOrientation", &CorvaneJoint::followPathOrientation)
        .Field("motor", &CorvaneJoint::motor)
        .Field("motorForce", &CorvaneJoint::motorForce)
        .Field("screenPoint", &CorvaneJoint::screenPoint)
        .Field("offset", &CorvaneJoint::offset)
        .Field("frameCount", &CorvaneJoint::frameCount)
        .Field("layer", &CorvaneJoint::layer)
        .Field("totalCount", &CorvaneJoint::totalCount)
        .Field("isCuttingFinish", &CorvaneJoint::isCuttingFinish)
        .Field("cuttingEdge", &CorvaneJoint::cuttingEdge)
        .Field("dressBorder", &CorvaneJoint::dressBorder)
        .Field("unwantedDress", &CorvaneJoint::unwantedDress)
        .Field("cuttedDress", &CorvaneJoint::cuttedDress)
        .Field("anim", &CorvaneJoint::anim)
        .Field("debugCount", &CorvaneJoint::debugCount)
        .Method("OnCompeleteCutting", &CorvaneJoint::OnCompeleteCutting);
}
