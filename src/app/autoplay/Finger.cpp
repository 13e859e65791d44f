/*
 * Forwards pointer actions to the main input and mirrors them locally, so a release lands where
 * the finger last was.
 */
#include "app/autoplay/Finger.h"

#include "platform/input/Input.h"

namespace app {

void Finger::Press(glm::vec2 screen) {
    platform::Input::Main().Press(screen);
    down_ = true;
    position_ = screen;
}

void Finger::MoveTo(glm::vec2 screen) {
    platform::Input::Main().MoveTo(screen);
    position_ = screen;
}

void Finger::Release() {
    platform::Input::Main().Release(position_);
    down_ = false;
}

} // namespace app
