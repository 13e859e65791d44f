/*
 * Runs the wedding scene: Start schedules the proposal, and TearCloth later hands MomentOfTruth
 * the two outcomes to choose from. The tear route sets three delayed calls beside a strain tween,
 * and the cloth tears from the camera's arrival callback rather than from a delay of its own. The
 * groom's "Propos" flag set at the start is cleared only when he begins to laugh.
 */
#include "game/occasions/Wedding.h"

#include "game/core/MainCamera.h"
#include "game/occasions/TearOutcome.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <glm/vec3.hpp>

namespace {

constexpr glm::vec3 kCloseUp{117.56f, 4.22f, 186.98f};
// The groom turns his back to the bride: world yaw -210, which is 150.
constexpr float kGroomTurnedAway = -210.0f;

void Play(const char* sound) {
    AudioManager::Require().Play(sound);
}

} // namespace

void Wedding::Start() {
    platform::DelayedCall::After(*this, 1.0f, [this] { boyAnimator->SetBool("Propos", true); });
}

void Wedding::TearCloth() {
    truth_.Tell([this] { PlayTear(); }, [this] { PlayFit(); });
}

// The confetti comes at once, a second ahead of her acceptance and the applause.
void Wedding::PlayFit() {
    MainCamera::Require().PlayConfetti(3.0f);
    platform::DelayedCall::After(*this, 1.0f, [this] {
        anim->SetTrigger("Accept");
        Play(TARSEL::SoundConstants::Clip_Clapping);
        girlHeart->Play();
        boyHeart->Play();
    });
}

void Wedding::PlayTear() {
    // Tight all the while the camera waits and closes in, until the tear.
    TearOutcome::Strain(GetGameObject(), left, right, body, 3.0f);
    // The camera leaves at 2 s and needs 1 s, so it arrives and tears the dress at 3 s, just as
    // the strain tween ends. Changing this delay means changing the strain's length too.
    platform::DelayedCall::After(*this, 2.0f, [this] { MoveCamera(); });
    // The wide shot starts at 4.5 s (2 + 2.5) and arrives at 5.5 s, so the groom turns during the
    // pull-back and the guests laugh 0.25 s after it has ended.
    platform::DelayedCall::After(*this, 5.0f, [this] { GroomLaughsBrideCries(); });
    platform::DelayedCall::After(*this, 5.75f, [this] { GuestsLaugh(); });
}

void Wedding::MoveCamera() {
    TearOutcome::MoveCamera(
        kCloseUp, [this] { OnTearCloth(); }, 2.5f);
}

void Wedding::OnTearCloth() {
    TearOutcome::Tear(GetGameObject(), [this](float value) { UpdateCloth(value); });
}

void Wedding::GroomLaughsBrideCries() {
    // Cleared before "Laugh" is set, so the animator does not hold both flags at once.
    boyAnimator->SetBool("Propos", false);
    boyAnimator->SetBool("Laugh", true);
    laugh->Play();
    platform::GameObject& groom = boyAnimator->GetGameObject();
    // Limited to the y axis, so the zeros given for x and z are not targets and his tilt stays as
    // it is.
    platform::Tween::RotateTo(groom, {0.0f, kGroomTurnedAway, 0.0f}, 0.5f).Only(platform::Axis::Y);
    anim->SetBool("Cry", true);
    cry->Play();
    tears->Play();
    Play(TARSEL::SoundConstants::Clip_Cry);
}

void Wedding::GuestsLaugh() {
    Play(TARSEL::SoundConstants::Clip_PeopleLaugh);
    MainCamera::Require().PlayConfetti(2.0f);
}

// No body share is passed, so the default of 1 applies and the body tears as far as the sides.
void Wedding::UpdateCloth(float value) {
    TearOutcome::SetCloth(left, right, body, value);
}

// The blend shape takes the full range while the layer follows only below 0.81: 60 gives a weight
// of 0.6, and 95 leaves the weight where it was. Nothing in this class sets the layer back to
// zero.
void Wedding::UpdateFace(float value) {
    boyFace->SetBlendShapeWeight(0, value);
    if (value / 100.0f < 0.81f) {
        boyAnimator->SetLayerWeight(1, value / 100.0f);
    }
}

// TearCloth has no C++ caller in this class, so its registration here is what lets the scene's
// animation reach it, private as it is.
void Wedding::Describe(platform::TypeBuilder<Wedding>& type) {
    type.Field<&Wedding::anim>("anim")
        .Field<&Wedding::boyAnimator>("boyAnimator")
        .Field<&Wedding::left>("left")
        .Field<&Wedding::right>("right")
        .Field<&Wedding::body>("body")
        .Field<&Wedding::boyFace>("boyFace")
        .Field<&Wedding::cry>("cry")
        .Field<&Wedding::tears>("tears")
        .Field<&Wedding::laugh>("laugh")
        .Field<&Wedding::girlHeart>("girlHeart")
        .Field<&Wedding::boyHeart>("boyHeart")
        .Method<&Wedding::TearCloth>("TearCloth")
        // No code drives the groom's face; the scene's animation may.
        .Method<&Wedding::UpdateFace>("UpdateFace")
        .Method<&Wedding::UpdateCloth>("UpdateCloth");
}
