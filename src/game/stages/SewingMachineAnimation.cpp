/*
 * Puts one shared set of looping tweens on a needle, a thread and a machine body, for this
 * component from Start and for Sewing through StartMotion. Nothing is kept or handed back, so
 * ending the motion means stopping the tweens on those objects, as Sewing::StopAnimateMachine
 * does.
 */
#include "game/stages/SewingMachineAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"

using platform::LoopType;
using platform::Tween;

// It does not check whether the parts already move; Sewing guards its call with isMachineRunning.
void SewingMachineAnimation::StartMotion(platform::GameObject& needle, platform::GameObject& thread,
                                         platform::GameObject& machine) {
    Tween::LocalMoveY(needle, 0.00083f).Speed(20.0f).Loop(LoopType::PingPong);
    Tween::RotateBy(thread, glm::vec3(0.0f, 1.0f, 0.0f)).Speed(1000.0f).Loop(LoopType::Restart);
    Tween::ShakePosition(machine, glm::vec3(0.005f, 0.0f, 0.005f), 0.3f).Loop(LoopType::Restart);
}

void SewingMachineAnimation::Start() {
    StartMotion(*needle, *thread, *machine);
}

void SewingMachineAnimation::Describe(platform::TypeBuilder<SewingMachineAnimation>& type) {
    type.Field<&SewingMachineAnimation::needle>("needle")
        .Field<&SewingMachineAnimation::thread>("thread")
        .Field<&SewingMachineAnimation::machine>("machine");
}
