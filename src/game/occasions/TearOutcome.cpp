/*
 * Holds the stateless steps that the occasion scenes combine into their own tear sequences. Strain
 * drives blend shape 1 and SetCloth blend shape 0, so the tight shape and the torn shape never
 * overwrite each other. Tear does not touch the meshes itself; it feeds values to the caller's
 * handler, which passes them on to SetCloth.
 */
#include "game/occasions/TearOutcome.h"

#include "game/core/MainCamera.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "platform/motion/Tween.h"

#include <utility>

// Both moves are created at once on the same rig, so the second delay counts from this call. With
// 2.5 the rig arrives at 1 s, holds for 1.5 s, leaves at 2.5 s and arrives at 3.5 s. A delay under
// 1 s would make the two moves overlap.
void TearOutcome::MoveCamera(glm::vec3 closeUp, std::function<void()> onCloseUp, float wideShotDelay,
                             std::function<void()> onWideShot) {
    platform::GameObject& rig = MainCamera::Require().GetGameObject();
    platform::Tween::MoveTo(rig, closeUp, 1.0f)
        .Ease(platform::Ease::OutExpo)
        .OnComplete(std::move(onCloseUp));
    platform::Tween wide = platform::Tween::MoveTo(rig, kWideShot, 1.0f);
    wide.Delay(wideShotDelay).Ease(platform::Ease::OutExpo);
    if (onWideShot) {
        wide.OnComplete(std::move(onWideShot));
    }
}

void TearOutcome::Tear(platform::GameObject& owner, std::function<void(float)> updateCloth) {
    AudioManager::Require().Play(TARSEL::SoundConstants::Clip_ClothTear);
    // The elastic ease swings past 100 before it settles there, so the handler has to accept
    // values above the end value.
    platform::Tween::Value(owner, 0.0f, 100.0f, 0.5f, std::move(updateCloth))
        .Ease(platform::Ease::OutElastic);
}

void TearOutcome::Strain(platform::GameObject& owner, const platform::Handle<platform::SkinnedMesh>& left,
                         const platform::Handle<platform::SkinnedMesh>& right,
                         const platform::Handle<platform::SkinnedMesh>& body, float seconds) {
    // The meshes are read at every step: a piece destroyed meanwhile is skipped, not touched.
    platform::Tween::Value(owner, 0.0f, 100.0f, seconds, [left, right, body](float value) {
        for (const auto* mesh : {&left, &right, &body}) {
            if (*mesh) {
                (*mesh)->SetBlendShapeWeight(1, value);
            }
        }
    }).Ease(platform::Ease::InOutSine);
}

// All three handles must be live, since they are used without the test that Strain makes. With a
// share of 0.5, a value of 100 gives the sides 100 and the body 50.
void TearOutcome::SetCloth(const platform::Handle<platform::SkinnedMesh>& left,
                           const platform::Handle<platform::SkinnedMesh>& right,
                           const platform::Handle<platform::SkinnedMesh>& body, float value,
                           float bodyShare) {
    left->SetBlendShapeWeight(0, value);
    right->SetBlendShapeWeight(0, value);
    body->SetBlendShapeWeight(0, value * bodyShare);
}
