// ClipSynth: a clip's recipe made into samples, on the CPU alone (no audio device), so the desktop and the
// browser play the same sound and tests can measure it.
//
// A clip is a lead (the recipe's tone or tune, with its voices, modulations and filter), pads for its
// chords and a bass line, mixed at the recipe's gain, echoed, kept off direct current and softly limited
// below full scale. It is exactly the clip's length. A looping recipe is made as one turn of its loop:
// whatever rings past its end is folded back onto its start, so the seam joins without a click.
#pragma once

#include "device/audio/PcmSound.h"
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <vector>

namespace device::audio {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    static PcmSound Synthesise(const platform::AudioClip& clip, int sampleRate = kSampleRate);
    // The samples of `lengthSeconds` of `recipe`, before they are made 16-bit.
    static std::vector<float> Render(const platform::ClipRecipe& recipe, float lengthSeconds, int sampleRate);

    // How many samples a clip of `lengthSeconds` has.
    static std::size_t SampleCount(float lengthSeconds, int sampleRate);
};

} // namespace device::audio
