/*
 * Eases the rig behind the hand while the static isFollow flag is set, and runs the blur, the
 * confetti and the return to the measuring pose when asked. Control passes back and forth with the
 * UIManager: PlayConfetti ends by opening its complete panel, and its stage change later calls
 * StopConfetti and BlurCamera. The follow and ResetCam both write the rig's position and rotation,
 * so isFollow has to be false while ResetCam's tweens run.
 */
#include "game/core/MainCamera.h"

#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/core/Rotation.h"
#include "platform/core/Time.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <algorithm>

using platform::Tween;

platform::Camera* MainCamera::RigCamera() const {
    const platform::Transform& rig = GetTransform();
    if (rig.ChildCount() == 0) {
        return nullptr;
    }
    return rig.GetChild(0).GetGameObject().GetComponent<platform::Camera>();
}

void MainCamera::SetBlurSource(bool on) {
    blurSource->SetEnabled(on);
}

void MainCamera::Start() {
    blurSettings->SetStrength(0.0f);
    // A conference replaces the scene's y and z offsets; other occasions keep them. The negative z
    // puts the goal 1.3 behind the hand along its forward axis. The follow does not use offset.x.
    if (GameManager::Require()._OccasionType == OccasionType::Conference) {
        offset.y = 0.2f;
        offset.z = -1.3f;
    }
}

void MainCamera::FixedUpdate() {
    if (!isFollow) {
        return;
    }
    const platform::Transform& target = hand->GetTransform();
    platform::Transform& rig = GetTransform();
    // About five times the remaining gap per second: smooth, and never past the target.
    const float factor = std::clamp(platform::Time::Main().DeltaTime() * 5.0f, 0.0f, 1.0f);
    // Only the hand's yaw is followed: pitch is the fixed angleX and roll is zero, so tilting the
    // hand does not tip the view.
    const glm::quat look = platform::Rotation::Euler({angleX, target.EulerAngles().y + angleY, 0.0f});
    rig.SetRotation(platform::Rotation::Nlerp(rig.Rotation(), look, factor));
    const glm::vec3 goal =
        target.Position() + target.Forward() * offset.z + platform::Rotation::kUp * offset.y;
    // With a 0.02 s step the factor is 0.1 and the rig covers a tenth of the gap; from 0.2 s
    // upwards the clamp makes it land on the goal.
    rig.SetPosition(rig.Position() + factor * (goal - rig.Position()));
}

void MainCamera::PlayConfetti(float time) {
    confetti->GetGameObject().SetActive(true);
    // The inner delays count from the burst, not from the call: with time 1, confetti and sound
    // come at 1 s, the second sound at 1.5 s and the panel at 2 s.
    platform::DelayedCall::After(*this, time, [this] {
        confetti->Play();
        AudioManager::Require().Play(TARSEL::SoundConstants::Clip_Confetti);
        platform::DelayedCall::After(
            *this, 0.5f, [] { AudioManager::Require().Play(TARSEL::SoundConstants::Clip_Confetti); });
        platform::DelayedCall::After(*this, 1.0f, [] { UIManager::Require().LevelComplete(); });
    });
}

void MainCamera::StopConfetti() {
    confetti->Stop();
    confetti->GetGameObject().SetActive(false);
    UIManager::Require().ResetCompletePanel();
}

void MainCamera::BlurCamera(bool isBlur) {
    Tween::Value(GetGameObject(), isBlur ? 0.0f : 3.0f, isBlur ? 3.0f : 0.0f, 0.5f,
                 [this](float value) { UpdateBlur(value); });
    // The depth switches at once, while the strength takes the whole half second.
    entryPLayerCamera->depth = isBlur ? 0.0f : -1.0f;
}

void MainCamera::UpdateBlur(float value) {
    blurSettings->SetStrength(value);
}

void MainCamera::ResetCam() {
    Tween::RotateTo(*hand, glm::vec3(0.0f), 1.0f);
    Tween::RotateTo(GetGameObject(), {20.0f, 0.0f, 0.0f}, 1.0f);
    // Only the position comes from pose 1, the pitch of 20 degrees being fixed above; at() throws
    // when fewer than two poses are set.
    Tween::MoveTo(GetGameObject(), GameManager::Require().CamPos.at(1)->Position(), 1.0f);
}

void MainCamera::Describe(platform::TypeBuilder<MainCamera>& type) {
    DescribeSingleton(type);
    type.Field<&MainCamera::offset>("offset")
        .Field<&MainCamera::confetti>("confetti")
        .Required<&MainCamera::blurSettings>("blurSettings")
        .Field<&MainCamera::hand>("hand")
        .Field<&MainCamera::angleX>("angleX")
        .Field<&MainCamera::angleY>("angleY")
        .Field<&MainCamera::entryPLayerCamera>("entryPLayerCamera")
        .Field<&MainCamera::table>("table")
        .Required<&MainCamera::blurSource>("blurSource")
        .Method<&MainCamera::PlayConfetti>("PlayConfetti")
        .Method<&MainCamera::StopConfetti>("StopConfetti")
        .Method<&MainCamera::BlurCamera>("BlurCamera")
        .Method<&MainCamera::ResetCam>("ResetCam");
}
