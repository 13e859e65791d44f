/*
 * Copies a clip's 16-bit mono samples into a new OpenAL buffer.
 */
#include "device/audio/AlBuffer.h"

#include <AL/al.h>

namespace device::audio {

AlBuffer::AlBuffer(const PcmSound& sound) {
    // OpenAL keeps an error until it is read, so an older one would be blamed on this buffer.
    alGetError();
    alGenBuffers(1, &name_);
    if (alGetError() != AL_NO_ERROR) {
        name_ = 0;
        return;
    }
    alBufferData(name_, AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])), sound.sampleRate);
    loaded_ = alGetError() == AL_NO_ERROR;
}

AlBuffer::~AlBuffer() {
    if (name_ != 0) {
        alDeleteBuffers(1, &name_);
    }
}

} // namespace device::audio
