// Wedding: the wedding scene, the outcome of a wedding order. The groom proposes; at the moment of truth
// a dress that fits is accepted with applause and hearts, a tight one tears, the groom laughs and turns
// away and the bride cries. Both outcomes end the order with confetti.
#pragma once

#include "game/occasions/MomentOfTruth.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/ParticleEffect.h"

class Wedding : public platform::Component {
public:
    // The bride's.
    platform::Handle<platform::Animator> anim;
    // The groom's; its object is the one that turns away.
    platform::Handle<platform::Animator> boyAnimator;
    // The dress; blend shape 0 is the torn shape.
    platform::Handle<platform::SkinnedMesh> left;
    platform::Handle<platform::SkinnedMesh> right;
    platform::Handle<platform::SkinnedMesh> body;
    platform::Handle<platform::SkinnedMesh> boyFace;
    platform::Handle<platform::ParticleEffect> cry;
    platform::Handle<platform::ParticleEffect> tears;
    platform::Handle<platform::ParticleEffect> laugh;
    platform::Handle<platform::ParticleEffect> girlHeart;
    platform::Handle<platform::ParticleEffect> boyHeart;

    static void Describe(platform::TypeBuilder<Wedding>& type);

protected:
    void Start() override;

private:
    // The moment of truth, called by the scene's animation.
    void TearCloth();
    // The camera has arrived at the close-up: the dress tears.
    void OnTearCloth();
    void UpdateCloth(float value);
    void UpdateFace(float value);

    void PlayFit();
    void PlayTear();
    // The close-up now, and the wide shot 2.5 s later.
    void MoveCamera();
    void GroomLaughsBrideCries();
    void GuestsLaugh();

    MomentOfTruth truth_;
};
