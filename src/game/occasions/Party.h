// Party: the party scene, the outcome of a party order. At the moment of truth a dress that fits brings
// hearts over the girl and the young man; a tight one tears, he laughs, she gets angry and kicks him, and
// the kick landing (an event of her animation) ends the order. Both outcomes end with confetti.
#pragma once

#include "game/occasions/MomentOfTruth.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/ParticleEffect.h"

class Party : public platform::Component {
public:
    // The girl's.
    platform::Handle<platform::Animator> anim;
    // The young man's; layer 1 is his laughing face.
    platform::Handle<platform::Animator> boyAnimator;
    // The dress; blend shape 0 is the torn shape.
    platform::Handle<platform::SkinnedMesh> left;
    platform::Handle<platform::SkinnedMesh> right;
    platform::Handle<platform::SkinnedMesh> body;
    // Blend shape 0 is her reaction.
    platform::Handle<platform::SkinnedMesh> face;
    // Blend shape 2 is his reaction.
    platform::Handle<platform::SkinnedMesh> boyFace;
    platform::Handle<platform::ParticleEffect> angry;
    platform::Handle<platform::ParticleEffect> laugh;
    platform::Handle<platform::ParticleEffect> earSmoke;
    platform::Handle<platform::ParticleEffect> girlHeart;
    platform::Handle<platform::ParticleEffect> boyHeart;

    // The kick lands, called by the girl's kick animation: his pained reaction ends the order.
    void Kick();

    static void Describe(platform::TypeBuilder<Party>& type);

private:
    // The moment of truth, called by the scene's animation.
    void TearCloth();
    // The camera has arrived at the close-up: the dress tears and the faces change.
    void OnTearCloth();
    void UpdateCloth(float value);
    void UpdateFace(float value);

    void PlayFit();
    void PlayTear();
    // The close-up now, and the wide shot 2.5 s later.
    void MoveCamera();
    void BoyLaughs();
    void GirlGetsAngry();

    MomentOfTruth truth_;
    bool kickLanded_ = false;
};
