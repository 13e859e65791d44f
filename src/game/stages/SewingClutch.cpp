/*
 * Turns pointer events into the animator's speed, which the machine watches to start its own
 * motion. OnPointerDown arms the pedal by clearing isStop, OnDrag sets the speed while its ray
 * hits the pedal, and a lifted finger or the end of a corner goes through Stop, which raises
 * isStop again. The tutorial is a ring of four tweens, each starting the next on completion, until
 * the first press breaks it.
 */
#include "game/stages/SewingClutch.h"

#include "game/services/AudioManager.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingCloth.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using platform::Axis;
using platform::Ease;
using platform::Tween;

namespace {

// Each of the four tutorial tweens lasts this long, so one round takes 4 * 0.7 = 2.8 s.
constexpr float kTutorialStep = 0.7f;

} // namespace

void SewingClutch::Start() {
    isTutorial = true;
    // This must be read before the first tween moves the hand, since both MoveHandDown and the
    // first press bring it back here.
    defaultHandPos = hand->GetTransform().LocalPosition();
    MoveHandUp();
}

void SewingClutch::OnPointerDown(const platform::PointerEvent&) {
    isStop = false;
    if (isTutorial) {
        isTutorial = false;
        // The ring may be at a hand step or a pedal step when the press comes, so the tweens on
        // both objects are stopped.
        Tween::StopAll(GetGameObject());
        Tween::StopAll(*hand);
        hand->GetTransform().SetLocalPosition(defaultHandPos);
    }
}

void SewingClutch::OnDrag(const platform::PointerEvent&) {
    platform::Camera& camera = platform::Require(platform::Camera::Main());
    const platform::Ray ray = camera.ScreenPointToRay(glm::vec2(platform::Input::Main().MousePosition()));
    if (isStop) {
        return;
    }
    platform::RaycastHit hit;
    // Off the pedal the cloth keeps the speed it had.
    if (!platform::Physics::Main().Raycast(ray, platform::Physics::kUnlimited, clutchLayer, hit)) {
        return;
    }
    // The speed is set only here, so a press without a drag event leaves the cloth at rest.
    _Sewing->anim->speed = _Sewing->_SewingCloth->speed;
    // Drags arrive many times in one hold; the flag starts the sound once, and Stop clears it for
    // the next.
    if (!isPlaying) {
        isPlaying = true;
        AudioManager::Require().Play("Sewing");
    }
}

void SewingClutch::OnPointerUp(const platform::PointerEvent&) {
    // While the cloth turns it runs on; the turn's end stops it.
    if (!_Sewing->_SewingCloth->isRotate) {
        Stop();
    }
}

void SewingClutch::Stop() {
    // Zeroing the speed goes together with the call below, which clears isMachineRunning: with a
    // speed left over, the machine's Update would start the motion again.
    _Sewing->anim->speed = 0.0f;
    _Sewing->StopAnimateMachine();
    AudioManager::Require().Stop("Sewing");
    isPlaying = false;
    isStop = true;
}

void SewingClutch::MoveHandUp() {
    Tween::MoveTo(*hand, destinationHand->GetTransform().Position(), kTutorialStep).OnComplete([this] {
        MoveHandDown();
    });
}

void SewingClutch::MoveHandDown() {
    Tween::LocalMoveTo(*hand, defaultHandPos, kTutorialStep).OnComplete([this] { RotatePadelDown(); });
}

void SewingClutch::RotatePadelDown() {
    // The 10 degrees here and the 40 in RotatePadelUp match kPedalDown and kPedalUp in Sewing.cpp,
    // so the tutorial dips the pedal as far as real sewing does.
    Tween::LocalRotateTo(GetGameObject(), glm::vec3(0.0f, 0.0f, 10.0f), kTutorialStep)
        .Only(Axis::Z)
        .Ease(Ease::InOutExpo)
        .OnComplete([this] { RotatePadelUp(); });
}

void SewingClutch::RotatePadelUp() {
    Tween::LocalRotateTo(GetGameObject(), glm::vec3(0.0f, 0.0f, 40.0f), kTutorialStep)
        .Only(Axis::Z)
        .OnComplete([this] { MoveHandUp(); });
}

void SewingClutch::Describe(platform::TypeBuilder<SewingClutch>& type) {
    type.Field<&SewingClutch::clutchLayer>("clutchLayer")
        .Field<&SewingClutch::_Sewing>("_Sewing")
        .Field<&SewingClutch::isPlaying>("isPlaying")
        .Field<&SewingClutch::isStop>("isStop")
        .Field<&SewingClutch::isTutorial>("isTutorial")
        .Field<&SewingClutch::hand>("hand")
        .Field<&SewingClutch::destinationHand>("destinationHand")
        .Field<&SewingClutch::defaultHandPos>("defaultHandPos")
        .Method<&SewingClutch::Stop>("Stop");
}
