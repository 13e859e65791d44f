// SewingMachineAnimation: a sewing machine that is always busy, for show.
//
// From the moment its object starts, the needle bobs, the thread spool spins and the body shakes, with
// the same motions as the working machine; nothing stops them.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class SewingMachineAnimation : public platform::Component {
public:
    platform::Handle<platform::GameObject> needle;
    platform::Handle<platform::GameObject> thread;
    platform::Handle<platform::GameObject> machine;

    // The needle's bob, the spool's spin and the body's shake, all looping.
    static void StartMotion(platform::GameObject& needle, platform::GameObject& thread,
                            platform::GameObject& machine);

    static void Describe(platform::TypeBuilder<SewingMachineAnimation>& type);

protected:
    void Start() override;
};
