#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/Time.h"

#include <cmath>
#include <utility>

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    Notify(AudioEvent::Play);
}

void AudioSource::Stop() {
    const bool wasPlaying = playing_;
    Halt();
    if (wasPlaying) {
        Notify(AudioEvent::Stop);
    }
}

void AudioSource::Halt() {
    playing_ = false;
    time_ = 0.0f;
}

// Objects kept across reloads die after their engine is gone; nobody hears them by then.
void AudioSource::Notify(AudioEvent event) const {
    // Told by the clip's own name: a player knows its clip, not the table entry it serves.
    const std::string_view name = clip ? std::string_view(clip->Name()) : std::string_view();
    EngineEvents& events = EngineContext::CurrentEvents();
    if (event == AudioEvent::Play) {
        events.OnSoundPlayed(*this, name);
    } else {
        events.OnSoundStopped(*this, name);
    }
}

void AudioSource::OnEnable() {
    ComponentPass<AudioSource>::Of(GetGameObject().GetScene()).Join(*this);
    if (playOnAwake) {
        Play();
    }
}

// A source on a deactivated object falls silent, as on the device.
void AudioSource::OnDisable() {
    ComponentPass<AudioSource>::Of(GetGameObject().GetScene()).Leave(*this);
    Stop();
}

void AudioSource::AdvanceAll(Scene& scene) {
    ComponentPass<AudioSource>::Of(scene).Run("Advance", [](AudioSource& source) { source.AdvanceFrame(); });
}

void AudioSource::AdvanceFrame() {
    if (!playing_ || AudioListener::Paused()) {
        return;
    }
    if (!clip) {
        // The clip was taken away while it played.
        Halt();
        return;
    }
    time_ += Time::Main().UnscaledDeltaTime() * pitch;
    const float length = clip->Length();
    if (time_ >= 0.0f && time_ < length) {
        return;
    }
    if (!loop) {
        Halt();
        return;
    }
    if (length <= 0.0f) {
        time_ = 0.0f;
        return;
    }
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) {
        time_ += length;
    }
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field<&AudioSource::clip>("clip")
        .Field<&AudioSource::volume>("volume")
        .Field<&AudioSource::pitch>("pitch")
        .Field<&AudioSource::loop>("loop")
        .Field<&AudioSource::playOnAwake>("playOnAwake");
}

} // namespace platform
