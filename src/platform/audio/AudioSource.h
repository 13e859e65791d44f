// AudioSource: a player of one clip on a scene object, with volume, pitch and looping.
//
// Playback runs on unscaled time, so sounds keep going while the game's time scale is 0 (a paused game
// still clicks its buttons), but holds while the audio output is paused (AudioListener). A non-looping
// source stops by itself at the end of its clip. The engine advances every live source in one pass after
// the particles (Engine.cpp). What plays is told to the engine's listeners
// (EngineEvents::OnSoundPlayed and OnSoundStopped): every Play, and every Stop that silences a playing
// source (Stop() or disabling it); a clip that ends by itself is not told.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentPass.h"
#include "platform/data/TypeBuilder.h"

#include <memory>

namespace platform {

enum class AudioEvent { Play, Stop };

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Starts playing whenever the source becomes enabled on an active object.
    bool playOnAwake = false;

    AudioSource() = default;
    // A copy takes the designer's settings and starts silent.
    AudioSource(const AudioSource& other);

    // Plays the clip from its start, also when it is already playing; does nothing without a clip.
    void Play();
    // Stops and rewinds.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip; 0 when not playing.
    float PlaybackTime() const { return time_; }

    static void Describe(TypeBuilder<AudioSource>& type);

    // Engine side: one frame of playback of every live source of `scene`.
    static void AdvanceAll(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AdvanceFrame();
    // Silences without telling the listeners: the clip ran out, or was taken away.
    void Halt();
    void Notify(AudioEvent event) const;

    bool playing_ = false;
    float time_ = 0.0f;
};

} // namespace platform
