// zTween: a designer's list of planned tweens. It does nothing while the game runs; what plays the
// tweens is not part of the game.
#pragma once

#include "game/util/Tweens.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <vector>

class zTween : public platform::Component {
public:
    std::vector<Tweens> _Tweens;

    // After every designer edit: names each entry after its kind.
    void OnValidate();

    static void Describe(platform::TypeBuilder<zTween>& type);
};
