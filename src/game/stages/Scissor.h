// Scissor: a blade trigger that takes away every cloth piece it touches, without counting it.
//
// It registers as the scene's one Scissor; a second one removes its whole object, as managers do.
#pragma once

#include "game/core/Singleton.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

class Scissor : public Singleton<Scissor> {
public:
    static void Describe(platform::TypeBuilder<Scissor>& type);

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};
