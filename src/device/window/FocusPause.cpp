/*
 * Folds two flags into one away state and acts only when that state flips, saving the clock's
 * scale and the audio pause on leaving and writing them back on return.
 */
#include "device/window/FocusPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace device::window {

void FocusPause::SetFocused(bool focused) {
    focused_ = focused;
    Apply();
}

void FocusPause::SetIconified(bool iconified) {
    iconified_ = iconified;
    Apply();
}

void FocusPause::Apply() {
    const bool away = !focused_ || iconified_;
    // Without this return, iconifying an unfocused window would save the scale 0 set below, and
    // the clock would stay stopped on return.
    if (away == paused_) {
        return;
    }
    paused_ = away;
    if (away) {
        savedTimeScale_ = time_.TimeScale();
        savedAudioPause_ = platform::AudioListener::Paused();
        time_.SetTimeScale(0.0f);
        platform::AudioListener::SetPause(true);
        return;
    }
    time_.SetTimeScale(savedTimeScale_);
    platform::AudioListener::SetPause(savedAudioPause_);
}

} // namespace device::window
