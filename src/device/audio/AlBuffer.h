// AlBuffer: one OpenAL buffer holding a synthesised clip, deleted when it goes.
#pragma once

#include "device/audio/PcmSound.h"

namespace device::audio {

class AlBuffer {
public:
    // Needs a current context; false from Loaded() when OpenAL refused the samples.
    explicit AlBuffer(const PcmSound& sound);
    ~AlBuffer();
    AlBuffer(const AlBuffer&) = delete;
    AlBuffer& operator=(const AlBuffer&) = delete;

    unsigned Name() const { return name_; }
    bool Loaded() const { return loaded_; }

private:
    unsigned name_ = 0;
    bool loaded_ = false;
};

} // namespace device::audio
