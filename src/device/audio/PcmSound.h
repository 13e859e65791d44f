// PcmSound: a synthesised clip as the device plays it, 16-bit mono samples at a sample rate.
#pragma once

#include <cstdint>
#include <vector>

namespace device::audio {

struct PcmSound {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

} // namespace device::audio
