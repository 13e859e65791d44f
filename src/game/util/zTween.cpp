/*
 * Overwrites each entry's name from its kind, so a name typed by hand is lost.
 */
#include "game/util/zTween.h"

void zTween::OnValidate() {
    for (Tweens& tween : _Tweens) {
        tween.name = std::string(TweenTypeName(tween._TweenType));
    }
}

void zTween::Describe(platform::TypeBuilder<zTween>& type) {
    type.Field<&zTween::_Tweens>("_Tweens").Method<&zTween::OnValidate>("OnValidate");
}
