// Echo: repeats of a whole sound a fixed delay apart, each quieter than the one before.
#pragma once

#include "platform/audio/AudioClip.h"

#include <vector>

namespace device::audio {

class Echo {
public:
    // Mixes the echo into `samples`. `circular` treats the sound as one turn of a loop: the echoes of
    // its end come back at its start, as they do when it repeats.
    static void Apply(const platform::EchoRecipe& echo, float sampleRate, bool circular,
                      std::vector<float>& samples);
};

} // namespace device::audio
