// FocusPause: pauses the game while its window is away (unfocused or iconified) and resumes it on return.
//
// Away, the clock stops (time scale 0) and the audio listener pauses; back, both return to what they were
// before, so a game that had paused its own sound keeps it paused. Losing focus and iconifying together
// pause once and resume once both are over.
#pragma once

namespace platform {
class Time;
}

namespace device::window {

class FocusPause {
public:
    explicit FocusPause(platform::Time& time) : time_(time) {}

    void SetFocused(bool focused);
    void SetIconified(bool iconified);
    bool Paused() const { return paused_; }
    bool Focused() const { return focused_; }
    bool Iconified() const { return iconified_; }

private:
    void Apply();

    platform::Time& time_;
    bool focused_ = true;
    bool iconified_ = false;
    bool paused_ = false;
    float savedTimeScale_ = 1.0f;
    bool savedAudioPause_ = false;
};

} // namespace device::window
