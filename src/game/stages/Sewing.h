// Sewing: the sewing machine of the sewing stage.
//
// While the cloth animation plays (its speed is set by the pedal) the needle bobs, the thread spool spins,
// the body shakes and the pedal tilts down; when it stops they come to rest. Stitch marks light up as
// they pass the machine's trigger, with a haptic tick on every tenth. The cloth guide's completion event
// stops the machine for good.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

#include <glm/vec3.hpp>

class SewingCloth;

class Sewing : public platform::Component {
public:
    platform::Handle<platform::Animator> anim;
    platform::Handle<SewingCloth> _SewingCloth;
    platform::Handle<platform::GameObject> needle;
    glm::vec3 defaultNeedlePos{0.0f};
    platform::Handle<platform::GameObject> thread;
    platform::Handle<platform::GameObject> machine;
    platform::Handle<platform::GameObject> clutch;
    bool isMachineRunning = false;
    bool isSewingComplete = false;
    int count = 0;

    // Brings the machine to rest: the needle back home, the pedal up to 40 degrees.
    void StopAnimateMachine();

    static void Describe(platform::TypeBuilder<Sewing>& type);

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void AnimateMachine();
    void SewingComplete();
};
