// Conference: the conference scene, the outcome of a conference order. The customer talks before an
// audience. At the moment of truth a fitting outfit wins applause; a skirt makes the audience laugh; a
// tight outfit tears, she hides and the audience laughs. All three end the order with confetti.
#pragma once

#include "game/occasions/MomentOfTruth.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/ParticleEffect.h"

#include <vector>

class Conference : public platform::Component {
public:
    // The customer's.
    platform::Handle<platform::Animator> anim;
    // The audience in a fixed order: member k takes pose 0.2 x k; member 2 has a laughing layer 1.
    std::vector<platform::Handle<platform::Animator>> peopleAnim;
    // The outfit; blend shape 0 is the torn shape.
    platform::Handle<platform::SkinnedMesh> left;
    platform::Handle<platform::SkinnedMesh> right;
    platform::Handle<platform::SkinnedMesh> body;
    // Blend shape 1 moves her mouth.
    platform::Handle<platform::SkinnedMesh> face;
    platform::Handle<platform::ParticleEffect> sad;
    platform::Handle<platform::ParticleEffect> peopleEmoji;

    // Applause, called by the scene's animation; nothing when the outfit is tight.
    void Clapping();

    static void Describe(platform::TypeBuilder<Conference>& type);

protected:
    void Start() override;

private:
    // The moment of truth, called by the scene's animation.
    void TearCloth();
    // The camera has arrived at the close-up: the outfit tears a second later.
    void OnTearCloth();
    // The audience laughs.
    void AfterTearCloth();
    // Emoji rise every 5 s for as long as the scene lasts.
    void LoopEmoji();
    void UpdateCloth(float value);
    void UpdateFace(float value);

    void TakePoses();
    // The close-up now, and the wide shot 3.3 s later.
    void MoveCamera();
    // The outfit tears; she hides while a man screams.
    void TearOutfit();

    MomentOfTruth truth_;
    bool clapped_ = false;
};
