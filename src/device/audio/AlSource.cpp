/*
 * Passes playback calls on to one OpenAL source, which the object owns through its name. A name of
 * 0 means no source: it is left by a failed constructor or a move, and makes the destructor do
 * nothing. Load a buffer before seeking or playing, since Load stops the source.
 */
#include "device/audio/AlSource.h"

#include <AL/al.h>
#include <algorithm>
#include <utility>

namespace device::audio {

AlSource::AlSource() {
    alGetError();
    alGenSources(1, &name_);
    if (alGetError() != AL_NO_ERROR) {
        name_ = 0;
    }
}

AlSource::~AlSource() {
    if (name_ != 0) {
        alSourceStop(name_);
        alDeleteSources(1, &name_);
    }
}

AlSource::AlSource(AlSource&& other) noexcept : name_(std::exchange(other.name_, 0)) {}

void AlSource::Load(unsigned buffer) {
    // OpenAL refuses a new buffer on a source that is playing or paused.
    alSourceStop(name_);
    alSourcei(name_, AL_BUFFER, static_cast<ALint>(buffer));
}

void AlSource::Set(float gain, float pitch, bool loop) {
    // OpenAL rejects a negative gain, which would leave the old one in force.
    alSourcef(name_, AL_GAIN, std::max(gain, 0.0f));
    // OpenAL takes no pitch of 0 or below; the engine's clock holds such a source almost still too.
    alSourcef(name_, AL_PITCH, std::max(pitch, 0.001f));
    alSourcei(name_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlSource::Seek(float seconds) {
    alSourcef(name_, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void AlSource::Play() {
    alSourcePlay(name_);
}

void AlSource::Pause() {
    alSourcePause(name_);
}

void AlSource::Stop() {
    alSourceStop(name_);
}

AlSource::State AlSource::GetState() const {
    // This preset stands if the query writes nothing, giving Idle.
    ALint state = AL_INITIAL;
    alGetSourcei(name_, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING:
        return State::Playing;
    case AL_PAUSED:
        return State::Paused;
    case AL_STOPPED:
        return State::Stopped;
    default:
        return State::Idle;
    }
}

} // namespace device::audio
