/*
 * Brings the hand into the stage and steers it until it touches the measuring trigger. Start
 * queues the slide-in, the entry path and the camera follow, while Update moves the hand by the
 * pad's axes and, when a path is connected, holds it there within the same frame. Touching the
 * trigger enables _MeasureHand and disables this component, which ends the steering.
 */
#include "game/stages/ManualHandMove.h"

#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/core/UIManager.h"
#include "game/stages/PathConstraint.h"
#include "game/util/Extentions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

using platform::Tween;

namespace {

constexpr float kSlideInTime = 0.5f;
constexpr float kEntryDelay = 1.0f;
constexpr float kEntryTime = 0.5f;
constexpr int kTablesToClear = 2;
constexpr float kTutorialRaise = 200.0f;
constexpr float kTutorialTime = 1.5f;
constexpr float kTutorialDelay = 0.5f;
constexpr float kTurnThreshold = 0.05f;
constexpr float kTurnSmoothTime = 0.05f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

} // namespace

void ManualHandMove::Awake() {
    body_ = GetComponent<platform::Rigidbody>();
    transform_ = GetTransform();
}

void ManualHandMove::Start() {
    MainCamera& rig = MainCamera::Require();
    platform::GameObject& hand = GetGameObject();
    rig.hand = hand;
    // Finishes at 0.5 s, before the entry path begins at 1 s, so the two tweens do not compete for
    // the position.
    Tween::LocalMoveTo(hand, glm::vec3(0.0f), kSlideInTime);
    std::vector<glm::vec3> points;
    // The positions are copied now, so moving a placement later does not change the queued path.
    points.reserve(path.size());
    for (const auto& placement : path) {
        points.push_back(placement->Position());
    }
    // The delay is the tween's own, so the path runs exactly from 1 s to 1.5 s of the stage.
    Tween::MovePath(hand, std::move(points), kEntryTime).Delay(kEntryDelay).OnComplete([this] {
        ShowTutorialHand();
    });
    platform::DelayedCall::After(*this, kEntryDelay, [] { MainCamera::isFollow = true; });
    // A shop with fewer tables has fewer to clear out of the camera's way.
    const int tables = std::min(kTablesToClear, static_cast<int>(rig.table.size()));
    for (int i = 0; i < tables; ++i) {
        rig.table[static_cast<std::size_t>(i)]->SetActive(false);
    }
}

void ManualHandMove::ShowTutorialHand() {
    platform::GameObject& tutorialHand = *UIManager::Require().tutorialHand;
    platform::Transform& placement = tutorialHand.GetTransform();
    tutorialHand.SetActive(true);
    float bobTo = 35.0f;
    if (GameManager::isDownWear) {
        // Down-wear is measured lower on the customer, so the pad's hint sits higher on the screen.
        placement.SetLocalPosition(placement.LocalPosition() + glm::vec3(0.0f, kTutorialRaise, 0.0f));
        // The bob's end is an absolute height, so it must rise by the same 200 as the start: 35 +
        // 200 = 235. A change to kTutorialRaise needs the same change here.
        bobTo = 235.0f;
    }
    Tween::LocalMoveY(tutorialHand, bobTo, kTutorialTime)
        .Ease(platform::Ease::OutExpo)
        .Delay(kTutorialDelay)
        .Loop(platform::LoopType::Restart);
    // Until this is set, input does not hide the hint; the hand can already be steered before
    // then.
    isTutorialShown = true;
}

// Movement comes first, so the hold corrects the position the input has just produced.
void ManualHandMove::Update() {
    MoveByInput();
    if (connectedPath) {
        HoldOnPath();
    }
}

void ManualHandMove::MoveByInput() {
    const platform::Input& input = platform::Input::Main();
    // speedLimit must not be negative, since std::clamp needs its lower bound to be no greater
    // than its upper one.
    const float h = std::clamp(input.GetAxis(platform::TouchPad::kHorizontalAxis), -speedLimit, speedLimit);
    const float v = std::clamp(input.GetAxis(platform::TouchPad::kVerticalAxis), -speedLimit, speedLimit);
    if ((h != 0.0f || v != 0.0f) && isTutorialShown) {
        UIManager::Require().tutorialHand->SetActive(false);
    }
    platform::Transform& hand = *transform_;
    const float deltaTime = platform::Time::Main().DeltaTime();
    // Directions are relative to the way the hand faces, so holding the pad sideways keeps turning
    // it. The sum is not normalised: 1 on both axes gives a length of about 1.41.
    const glm::vec3 d = hand.Forward() * v + hand.Right() * h;
    hand.SetPosition(hand.Position() + d * speed * deltaTime);
    if (glm::length(d) > kTurnThreshold) {
        // With x as the first argument the angle is measured from the +z axis: a direction of (1,
        // 0, 0) gives 90 degrees, which matches a turn about y.
        const float target = std::atan2(d.x, d.z) * kDegreesPerRadian;
        const float heading = platform::Mathf::SmoothDampAngle(hand.EulerAngles().y, target, smoothSpeed,
                                                               kTurnSmoothTime, deltaTime);
        // Only the heading is kept; pitch and roll return to 0 whenever the hand turns.
        hand.SetEulerAngles({0.0f, heading, 0.0f});
    } else if (rb) {
        rb->velocity = glm::vec3(0.0f);
    }
}

void ManualHandMove::HoldOnPath() {
    PathConstraint::Hold(*connectedPath, *transform_, body_.Get(),
                         {precision1, precision2, followPathOrientation, motor, motorForce});
}

// Without a path this returns 0, whereas GetPositionForPos needs one to be connected.
float ManualHandMove::computePosAtMinDistance() const {
    if (!connectedPath) {
        return 0.0f;
    }
    return PathConstraint::Nearest(*connectedPath, transform_->Position(), precision1, precision2);
}

glm::vec3 ManualHandMove::GetPositionForPos(float pos) const {
    return PathConstraint::PositionAt(*connectedPath, pos);
}

void ManualHandMove::OnTriggerEnter(platform::Collider& other) {
    // Contacts still reach a switched-off component; the hand arrives once, and a second touch of the
    // trigger must not reset the camera or restart the tape in the middle of the measuring.
    if (!Enabled() || !other.GetGameObject().CompareTag(kMeasureTag)) {
        return;
    }
    MainCamera::isFollow = false;
    MainCamera::Require().ResetCam();
    // Both the measuring hand and the path are optional; the handover still completes without
    // them.
    if (_MeasureHand) {
        _MeasureHand->SetEnabled(true);
    }
    if (connectedPath) {
        TARSEL::Extentions::Hide(*connectedPath);
    }
    // Stops the steering in Update and makes the Enabled() check above turn away later contacts.
    SetEnabled(false);
}

// body_ and transform_ are not described because Awake fills them from this object.
void ManualHandMove::Describe(platform::TypeBuilder<ManualHandMove>& type) {
    type.Field<&ManualHandMove::connectedPath>("connectedPath")
        .Field<&ManualHandMove::rb>("rb")
        .Field<&ManualHandMove::precision1>("precision1")
        .Field<&ManualHandMove::precision2>("precision2")
        .Field<&ManualHandMove::followPathOrientation>("followPathOrientation")
        .Field<&ManualHandMove::motor>("motor")
        .Field<&ManualHandMove::motorForce>("motorForce")
        .Field<&ManualHandMove::_MeasureHand>("_MeasureHand")
        .Field<&ManualHandMove::path>("path")
        .Field<&ManualHandMove::isTutorialShown>("isTutorialShown")
        .Field<&ManualHandMove::speed>("speed")
        .Field<&ManualHandMove::smoothSpeed>("smoothSpeed")
        .Field<&ManualHandMove::speedLimit>("speedLimit")
        .Method<&ManualHandMove::ShowTutorialHand>("ShowTutorialHand");
}
