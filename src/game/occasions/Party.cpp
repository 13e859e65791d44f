/*
 * Runs the party scene from a single entry, TearCloth, which lets MomentOfTruth choose between
 * PlayFit and PlayTear. The tear route is a fixed timetable started all at once, with the camera's
 * arrival starting the cloth and face tweens in between. Its ending is not on that timetable: Kick
 * has to be called from outside, and it clears the laughing face that UpdateFace built up.
 */
#include "game/occasions/Party.h"

#include "game/core/MainCamera.h"
#include "game/occasions/TearOutcome.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <glm/vec3.hpp>

namespace {

constexpr glm::vec3 kCloseUp{117.71f, 4.02f, 183.84f};

void Play(const char* sound) {
    AudioManager::Require().Play(sound);
}

} // namespace

void Party::TearCloth() {
    truth_.Tell([this] { PlayTear(); }, [this] { PlayFit(); });
}

void Party::PlayFit() {
    platform::DelayedCall::After(*this, 1.5f, [this] {
        girlHeart->Play();
        boyHeart->Play();
        MainCamera::Require().PlayConfetti(3.0f);
    });
}

// From the moment of truth: strain and camera move both end at 1 s, the cloth tears until 1.5 s,
// the faces change until 2 s, and the camera pulls back from 2.5 s to 3.5 s. He starts laughing at
// 3 s, during the pull-back. The delays are independent, so moving one does not move the rest.
void Party::PlayTear() {
    TearOutcome::Strain(GetGameObject(), left, right, body, 1.0f);
    MoveCamera();
    // Counted from the moment of truth, not from the camera's arrival.
    platform::DelayedCall::After(*this, 3.0f, [this] { BoyLaughs(); });
    platform::DelayedCall::After(*this, 5.0f, [this] { GirlGetsAngry(); });
    platform::DelayedCall::After(*this, 6.25f, [this] { earSmoke->Play(); });
    platform::DelayedCall::After(*this, 7.0f, [this] { anim->SetTrigger("Kick"); });
    // Only the sound is timed here. The reaction and the confetti wait for Kick, so a change to
    // the clip's timing needs this delay adjusted as well.
    platform::DelayedCall::After(*this, 7.25f, [] { Play(TARSEL::SoundConstants::Clip_Kick); });
}

void Party::MoveCamera() {
    TearOutcome::MoveCamera(
        kCloseUp, [this] { OnTearCloth(); }, 2.5f);
}

void Party::OnTearCloth() {
    TearOutcome::Tear(GetGameObject(), [this](float value) { UpdateCloth(value); });
    // The 0.5 s delay equals the length of the cloth tween, so the faces change once the dress has
    // torn.
    platform::Tween::Value(GetGameObject(), 0.0f, 100.0f, 0.5f, [this](float value) {
        UpdateFace(value);
    }).Delay(0.5f);
    platform::DelayedCall::After(*this, 0.7f, [this] { anim->SetBool("Idle", true); });
}

void Party::BoyLaughs() {
    boyAnimator->SetBool("Laugh", true);
    laugh->Play();
    Play(TARSEL::SoundConstants::Clip_Laugh);
}

void Party::GirlGetsAngry() {
    angry->Play();
    anim->SetTrigger("Angry");
    Play(TARSEL::SoundConstants::Clip_FemaleAngry);
}

void Party::Kick() {
    // A kick clip that loops would land again and again; only the first one ends the order.
    if (kickLanded_) {
        return;
    }
    kickLanded_ = true;
    boyAnimator->SetBool("Kick", true);
    // Undoes what UpdateFace left behind, a layer weight just under 0.81 and shape 2 at 100. The
    // face tween is long finished by the time "Kick" is triggered at 7 s, so it cannot write them
    // again.
    boyAnimator->SetLayerWeight(1, 0.0f);
    boyFace->SetBlendShapeWeight(2, 0.0f);
    MainCamera::Require().PlayConfetti(3.0f);
    Play(TARSEL::SoundConstants::Clip_KickPain);
}

void Party::UpdateCloth(float value) {
    TearOutcome::SetCloth(left, right, body, value);
}

// One value drives three things: at 50 both face shapes get 50 and the layer gets 0.5. At 90 the
// shapes follow but the layer keeps the weight of the last step below 0.81, so its final value
// depends on where the steps fall.
void Party::UpdateFace(float value) {
    face->SetBlendShapeWeight(0, value);
    boyFace->SetBlendShapeWeight(2, value);
    // His laughing layer stops short of its full weight.
    if (value / 100.0f < 0.81f) {
        boyAnimator->SetLayerWeight(1, value / 100.0f);
    }
}

void Party::Describe(platform::TypeBuilder<Party>& type) {
    type.Field<&Party::anim>("anim")
        .Field<&Party::boyAnimator>("boyAnimator")
        .Field<&Party::left>("left")
        .Field<&Party::right>("right")
        .Field<&Party::body>("body")
        .Field<&Party::face>("face")
        .Field<&Party::boyFace>("boyFace")
        .Field<&Party::angry>("angry")
        .Field<&Party::laugh>("laugh")
        .Field<&Party::earSmoke>("earSmoke")
        .Field<&Party::girlHeart>("girlHeart")
        .Field<&Party::boyHeart>("boyHeart")
        .Method<&Party::TearCloth>("TearCloth")
        .Method<&Party::Kick>("Kick")
        .Method<&Party::UpdateCloth>("UpdateCloth")
        .Method<&Party::UpdateFace>("UpdateFace");
}
