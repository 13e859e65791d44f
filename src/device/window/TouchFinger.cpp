/*
 * Merges touches and mouse into one stream of events. fingerDown_ and mouseHeld_ are never both
 * true, so each press is followed by its own release before another can start.
 */
#include "device/window/TouchFinger.h"

namespace device::window {

void TouchFinger::Touch(Phase phase, long id, glm::dvec2 point) {
    if (fingerDown_ && id == finger_) {
        if (phase == Phase::Up) {
            events_.OnPointerButton(false, point);
            fingerDown_ = false;
        } else {
            events_.OnCursorMove(point);
        }
        return;
    }
    if (phase == Phase::Down && !fingerDown_ && !mouseHeld_ && !ignored_.contains(id)) {
        fingerDown_ = true;
        finger_ = id;
        events_.OnPointerButton(true, point);
        return;
    }
    // If touch 1 is the finger when touch 2 lands, 2 is ignored and its moves do nothing; its Up
    // frees the id for a later touch.
    if (phase == Phase::Down) {
        ignored_.insert(id);
    } else if (phase == Phase::Up) {
        ignored_.erase(id);
    }
}

void TouchFinger::Mouse(Phase phase, int button, glm::dvec2 point) {
    // The button is checked in every phase, so a Move must also come with button 0 to count.
    if (button != 0 || fingerDown_) {
        return;
    }
    if (phase == Phase::Down && !mouseHeld_) {
        mouseHeld_ = true;
        events_.OnPointerButton(true, point);
    } else if (phase == Phase::Move && mouseHeld_) {
        events_.OnCursorMove(point);
    } else if (phase == Phase::Up && mouseHeld_) {
        mouseHeld_ = false;
        events_.OnPointerButton(false, point);
    }
}

} // namespace device::window
