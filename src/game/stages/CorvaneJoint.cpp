/*
 * Turns pointer events into movement of the scissors, and trigger contacts into progress of the
 * cut. A press records the depth and grab offset that the following drag events reuse. Each drag
 * moves toward the finger first and is then held on the path. Contacts with cloth lower totalCount
 * until OnCompeleteCutting runs, and isCuttingFinish keeps that sequence from starting twice.
 */
#include "game/stages/CorvaneJoint.h"

#include "game/core/MainCamera.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "game/stages/PathConstraint.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <algorithm>

using platform::Tween;

namespace {

constexpr float kSlideBack = 2.0f;
constexpr float kSlideTime = 0.75f;
constexpr float kPopTime = 0.2f;
constexpr float kPopScale = 1.5f;
constexpr float kRestScale = 1.1f;
constexpr float kConfettiDelay = 1.0f;

} // namespace

void CorvaneJoint::Awake() {
    // Both handles are taken from this object, replacing whatever was assigned to them before.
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
        // The pointer is projected at the scissors' own depth, so the offset is a shift within
        // that depth plane and adds no movement toward or away from the camera.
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
        // Only whether the ray hits matters; the hit point itself is not used.
        if (platform::Physics::Main().Raycast(camera->ScreenPointToRay({pointer.x, pointer.y}),
                                              platform::Physics::kUnlimited, layer, hit)) {
            // With frameCount 10 and a 0.02 s frame the fraction is 0.2, a fifth of the gap. The
            // clamp keeps a long frame from overshooting the finger, and a frameCount of 0 leaves
            // the scissors where they are.
            const float fraction = std::clamp(frameCount * platform::Time::Main().DeltaTime(), 0.0f, 1.0f);
            _tr->SetPosition(glm::mix(_tr->Position(), target, fraction));
        }
    }
    // Runs even when the ray missed, so the scissors are held on the path in each drag event.
    if (connectedPath) {
        HoldOnPath();
    }
}

void CorvaneJoint::HoldOnPath() {
    PathConstraint::Hold(*connectedPath, *_tr, _rb.Get(),
                         {precision1, precision2, followPathOrientation, motor, motorForce});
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
    // Starting from 30 pieces, the pulse comes when 20, 10 and 0 are left. The last piece can
    // still be touched after the cut has completed, which is how 0 is reached.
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
    // Parented before the slide starts, so the tween on the offcut carries the scissors along.
    GetTransform().SetParent(&unwantedDress->GetTransform());
    Tween::MoveZ(*unwantedDress, unwantedDress->GetTransform().Position().z - kSlideBack, kSlideTime)
        .Ease(platform::Ease::InBack);
    // Read once before either tween runs, so both targets derive from the original size: a scale
    // of 2 grows to 3 and settles at 2.2. The growth runs from 0.75 s to 0.95 s, once the offcut
    // has gone, and the settling follows until 1.15 s.
    const glm::vec3 scale = cuttedDress->GetTransform().LocalScale();
    Tween::ScaleTo(*cuttedDress, kPopScale * scale, kPopTime).Delay(kSlideTime);
    Tween::ScaleTo(*cuttedDress, kRestScale * scale, kPopTime)
        .Delay(kSlideTime + kPopTime)
        .Ease(platform::Ease::OutBack);
    MainCamera::Require().PlayConfetti(kConfettiDelay);
}

// Needs connectedPath to be set, as does GetPositionForPos; only the drag handler checks for it.
float CorvaneJoint::computePosAtMinDistance() const {
    return PathConstraint::Nearest(*connectedPath, _tr->Position(), precision1, precision2);
}

glm::vec3 CorvaneJoint::GetPositionForPos(float pos) const {
    return PathConstraint::PositionAt(*connectedPath, pos);
}

// The animator is optional: without one the cutting works the same, just without the snipping
// motion.
void CorvaneJoint::SetSnipping(float speed) {
    if (anim) {
        anim->speed = speed;
    }
}

void CorvaneJoint::Describe(platform::TypeBuilder<CorvaneJoint>& type) {
    type.Field<&CorvaneJoint::connectedPath>("connectedPath")
        .Field<&CorvaneJoint::_rb>("_rb")
        .Field<&CorvaneJoint::_tr>("_tr")
        .Field<&CorvaneJoint::precision1>("precision1")
        .Field<&CorvaneJoint::precision2>("precision2")
        .Field<&CorvaneJoint::followPathOrientation>("followPathOrientation")
        .Field<&CorvaneJoint::motor>("motor")
        .Field<&CorvaneJoint::motorForce>("motorForce")
        .Field<&CorvaneJoint::screenPoint>("screenPoint")
        .Field<&CorvaneJoint::offset>("offset")
        .Field<&CorvaneJoint::frameCount>("frameCount")
        .Field<&CorvaneJoint::layer>("layer")
        .Field<&CorvaneJoint::totalCount>("totalCount")
        .Field<&CorvaneJoint::isCuttingFinish>("isCuttingFinish")
        .Field<&CorvaneJoint::cuttingEdge>("cuttingEdge")
        .Field<&CorvaneJoint::dressBorder>("dressBorder")
        .Field<&CorvaneJoint::unwantedDress>("unwantedDress")
        .Field<&CorvaneJoint::cuttedDress>("cuttedDress")
        .Field<&CorvaneJoint::anim>("anim")
        .Field<&CorvaneJoint::debugCount>("debugCount")
        .Method<&CorvaneJoint::OnCompeleteCutting>("OnCompeleteCutting");
}
