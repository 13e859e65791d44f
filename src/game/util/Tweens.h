// Tweens: one planned tween of a zTween list: its kind, the name shown for it, and its speed.
#pragma once

#include "game/util/TweenType.h"
#include "platform/data/TypeBuilder.h"

#include <string>

struct Tweens {
    // Kept equal to the name of _TweenType by zTween.
    std::string name;
    TweenType _TweenType = TweenType::MoveTo;
    float Speed = 0.0f;

    static void Describe(platform::TypeBuilder<Tweens>& type) {
        type.Field<&Tweens::name>("name")
            .Field<&Tweens::_TweenType>("_TweenType")
            .Field<&Tweens::Speed>("Speed");
    }
};
