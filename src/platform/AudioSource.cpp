/*
 * Tracks playback as a flag and a position in seconds: Play rewinds, Update advances by unscaled
 * time times pitch, and leaving the clip's range either stops the source or wraps it.
 */
#include "platform/AudioSource.h"

#include "platform/Time.h"

#include <cmath>

namespace platform {

// The playing flag and position are not taken over from the source being copied.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

// A source on a deactivated object falls silent, as on the device.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_) {
        return;
    }
    if (!clip) {
        // The clip was taken away while it played.
        Stop();
        return;
    }
    time_ += Time::Main().UnscaledDeltaTime() * pitch;
    const float length = clip->Length();
    if (time_ >= 0.0f && time_ < length) {
        return;
    }
    if (!loop) {
        Stop();
        return;
    }
    // A looping clip without length stays at 0, since fmod by zero would give NaN.
    if (length <= 0.0f) {
        time_ = 0.0f;
        return;
    }
    time_ = std::fmod(time_, length);
    // fmod keeps the dividend's sign: at negative pitch, -0.5 s in a 3 s clip becomes 2.5 s.
    if (time_ < 0.0f) {
        time_ += length;
    }
}

} // namespace platform
