/*
 * Plays the three outcomes of the conference scene as a chain of delayed calls and tweens. Start
 * sets the idle state, then TearCloth and Clapping wait to be called from outside. TearCloth
 * passes the truth_ latch once and branches on two stored flags: the fitting outfit ends there,
 * while the skirt and the tear take different routes to AfterTearCloth. Tweens run on the
 * component's own game object, so stopping them by object also ends the talking loop.
 */
#include "game/occasions/Conference.h"

#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "game/occasions/TearOutcome.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/data/KeyValueStore.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <cstddef>
#include <glm/vec3.hpp>

namespace {

// World point for the camera rig. Against the shared wide shot it lies 1.707 lower (5.19 - 3.483)
// and 6.571 further along z (187.971 - 181.4).
constexpr glm::vec3 kCloseUp{118.3f, 3.483f, 187.971f};
// The audience member whose laughing layer is switched on.
constexpr std::size_t kLaughingMember = 2;

void Play(const char* sound) {
    AudioManager::Require().Play(sound);
}

// Both flags are read from the store at each call, not cached. Start, TearCloth and Clapping ask
// separately, so the flags must hold still during the scene or the "Win" pose and the outcome
// would disagree.
bool IsTight() {
    return GameKeys::kIsTight.Read(platform::KeyValueStore::Main());
}

bool IsSkirt() {
    return GameKeys::kIsSkirtConference.Read(platform::KeyValueStore::Main());
}

} // namespace

void Conference::Start() {
    // The outfit starts whole.
    UpdateCloth(0.0f);
    // The talking loop; the skirt and tear outcomes stop it where it is.
    platform::Tween::Value(GetGameObject(), 0.0f, 100.0f, 0.2f, [this](float value) { UpdateFace(value); })
        .Ease(platform::Ease::Linear)
        .Loop(platform::LoopType::PingPong);
    platform::DelayedCall::After(*this, 0.5f, [this] { TakePoses(); });
    if (IsSkirt()) {
        anim->SetBool("Win", false);
    } else {
        // The verdict is read when the call fires, a second after Start, not when it is scheduled.
        platform::DelayedCall::After(*this, 1.0f, [this] { anim->SetBool("Win", !IsTight()); });
    }
}

void Conference::TakePoses() {
    for (std::size_t k = 0; k < peopleAnim.size(); ++k) {
        peopleAnim[k]->SetBool("Try", true);
        peopleAnim[k]->SetFloat("Pose", 0.2f * static_cast<float>(k));
    }
}

void Conference::TearCloth() {
    if (!truth_.Arrive()) {
        return;
    }
    const bool skirt = IsSkirt();
    // The skirt flag outranks the tight flag: with both set, the code below takes the skirt route
    // and nothing tears. A fitting outfit returns before StopAll, so her mouth keeps talking.
    if (!IsTight() && !skirt) {
        MainCamera::Require().PlayConfetti(2.0f);
        return;
    }
    // This must come before the tear is scheduled, because the cloth and face tweens of TearOutfit
    // run on the same object and a later StopAll would end them too.
    platform::Tween::StopAll(GetGameObject());
    if (skirt) {
        platform::DelayedCall::After(*this, 1.25f, [this] { AfterTearCloth(); });
    } else {
        platform::DelayedCall::After(*this, 0.5f, [this] { MoveCamera(); });
    }
}

void Conference::MoveCamera() {
    TearOutcome::MoveCamera(
        kCloseUp, [this] { OnTearCloth(); }, 3.3f, [this] { AfterTearCloth(); });
}

void Conference::OnTearCloth() {
    platform::DelayedCall::After(*this, 1.0f, [this] { TearOutfit(); });
}

void Conference::TearOutfit() {
    TearOutcome::Tear(GetGameObject(), [this](float value) { UpdateCloth(value); });
    // Starts half a second after the cloth tween has ended, together with the "Hide" trigger
    // below. It runs once, so the mouth shape stays at 100.
    platform::Tween::Value(GetGameObject(), 0.0f, 100.0f, 0.5f, [this](float value) {
        UpdateFace(value);
    }).Delay(1.0f);
    platform::DelayedCall::After(*this, 1.0f, [this] {
        anim->SetTrigger("Hide");
        Play(TARSEL::SoundConstants::Clip_MaleScream);
    });
}

void Conference::AfterTearCloth() {
    for (std::size_t k = 0; k < peopleAnim.size(); ++k) {
        peopleAnim[k]->SetTrigger("Laugh");
        // Tested inside the loop, so an audience of fewer than three simply has no such member and
        // no index goes out of range.
        if (k == kLaughingMember) {
            peopleAnim[k]->SetLayerWeight(1, 1.0f);
        }
    }
    MainCamera::Require().PlayConfetti(2.0f);
    LoopEmoji();
    Play(TARSEL::SoundConstants::Clip_PeopleLaugh);
}

// Each run books the next, so a second outside call would add a second chain beside the first. The
// truth_ latch prevents that by letting TearCloth start only one outcome.
void Conference::LoopEmoji() {
    sad->Play();
    peopleEmoji->Play();
    platform::DelayedCall::After(*this, 5.0f, [this] { LoopEmoji(); });
}

void Conference::Clapping() {
    // Applause once: a looping clip would otherwise open the reward again on every loop.
    if (IsTight() || clapped_) {
        return;
    }
    // Set before the delayed part, so another animation event within the 0.35 s wait is already
    // turned away.
    clapped_ = true;
    for (const auto& member : peopleAnim) {
        member->SetTrigger("Clap");
    }
    platform::DelayedCall::After(*this, 0.35f, [] {
        Play(TARSEL::SoundConstants::Clip_Clapping);
        MainCamera::Require().PlayConfetti(2.0f);
    });
}

void Conference::UpdateCloth(float value) {
    // The body mesh tears only half as far.
    TearOutcome::SetCloth(left, right, body, value, 0.5f);
}

void Conference::UpdateFace(float value) {
    face->SetBlendShapeWeight(1, value);
}

// The strings are separate from the C++ names: renaming a member leaves its registered name as it
// was until the string is edited too.
void Conference::Describe(platform::TypeBuilder<Conference>& type) {
    type.Field<&Conference::anim>("anim")
        .Field<&Conference::peopleAnim>("peopleAnim")
        .Field<&Conference::left>("left")
        .Field<&Conference::right>("right")
        .Field<&Conference::body>("body")
        .Field<&Conference::face>("face")
        .Field<&Conference::sad>("sad")
        .Field<&Conference::peopleEmoji>("peopleEmoji")
        .Method<&Conference::TearCloth>("TearCloth")
        .Method<&Conference::Clapping>("Clapping")
        .Method<&Conference::UpdateCloth>("UpdateCloth")
        .Method<&Conference::UpdateFace>("UpdateFace");
}
