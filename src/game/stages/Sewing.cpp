/*
 * Turns the cloth animator's speed into machine motion: Update polls it and starts the looping
 * tweens, and the pedal's Stop or the cloth's completion event ends them through
 * StopAnimateMachine. isMachineRunning keeps a running machine from being started again, and
 * isSewingComplete bars a restart after the seam. The cloth's Start writes both anim and
 * _SewingCloth, but Start here uses anim at once, so that handle must be set by then, while
 * _SewingCloth is first needed two seconds later.
 */
#include "game/stages/Sewing.h"

#include "game/services/AudioManager.h"
#include "game/stages/SewingCloth.h"
#include "game/stages/SewingMachineAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"
#include "platform/render/MeshRenderer.h"

using platform::Axis;
using platform::Tween;

namespace {

constexpr float kPedalDown = 10.0f;
constexpr float kPedalUp = 40.0f;
constexpr float kPedalTilt = 0.2f;

} // namespace

void Sewing::Start() {
    // Update takes a nonzero speed to mean sewing, so the animator has to begin at rest.
    anim->speed = 0.0f;
    defaultNeedlePos = needle->GetTransform().Position();
    // By then the cloth guide has linked itself to this machine.
    platform::DelayedCall::After(*this, 2.0f,
                                 [this] { _SewingCloth->Subscribe([this] { SewingComplete(); }); });
}

void Sewing::Update() {
    if (!isSewingComplete && !isMachineRunning && anim && anim->speed != 0.0f) {
        isMachineRunning = true;
        AnimateMachine();
    }
}

void Sewing::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& mark = other.GetGameObject();
    if (!mark.CompareTag("Stiches")) {
        return;
    }
    if (auto* renderer = mark.GetComponent<platform::MeshRenderer>()) {
        renderer->SetEnabled(true);
    }
    ++count;
    // The count is raised first, so the ticks fall on entries 10, 20, 30 and not on the first. A
    // mark without a renderer counts too.
    if (count % 10 == 0) {
        AudioManager::Require().OnVibrate(platform::HapticType::Selection);
    }
}

void Sewing::AnimateMachine() {
    SewingMachineAnimation::StartMotion(*needle, *thread, *machine);
    Tween::LocalRotateTo(*clutch, glm::vec3(0.0f, 0.0f, kPedalDown), kPedalTilt).Only(Axis::Z);
}

void Sewing::StopAnimateMachine() {
    isMachineRunning = false;
    Tween::StopAll(*needle);
    // The bob can be cut off at any height, so the needle goes back to where Start found it, after
    // its tweens are stopped so that none moves it away again.
    needle->GetTransform().SetPosition(defaultNeedlePos);
    Tween::StopAll(*thread);
    Tween::StopAll(*machine);
    Tween::LocalRotateTo(*clutch, glm::vec3(0.0f, 0.0f, kPedalUp), kPedalTilt).Only(Axis::Z);
}

void Sewing::SewingComplete() {
    StopAnimateMachine();
    // The animator's speed is not zeroed here, so without this flag the next Update could see it
    // nonzero and start the machine again.
    isSewingComplete = true;
}

void Sewing::Describe(platform::TypeBuilder<Sewing>& type) {
    type.Field<&Sewing::anim>("anim")
        .Field<&Sewing::_SewingCloth>("_SewingCloth")
        .Field<&Sewing::needle>("needle")
        .Field<&Sewing::defaultNeedlePos>("defaultNeedlePos")
        .Field<&Sewing::thread>("thread")
        .Field<&Sewing::machine>("machine")
        .Field<&Sewing::clutch>("clutch")
        .Field<&Sewing::isMachineRunning>("isMachineRunning")
        .Field<&Sewing::isSewingComplete>("isSewingComplete")
        .Field<&Sewing::count>("count")
        .Method<&Sewing::StopAnimateMachine>("StopAnimateMachine");
}
