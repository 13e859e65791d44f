#include "device/audio/Envelope.h"

namespace device::audio {

Envelope::Envelope(float attack, float decay, float sustain, float release, float length)
    : attack_(attack), decay_(decay), sustain_(sustain), release_(release), length_(length) {
    // A note too short for its attack and release shares it between the two, so it still fades both ways.
    if (attack_ + release_ > length_) {
        const float scale = length_ / (attack_ + release_);
        attack_ *= scale;
        release_ *= scale;
    }
}

float Envelope::At(float seconds) const {
    if (seconds < 0.0f || seconds >= length_) {
        return 0.0f;
    }
    float level = sustain_;
    if (seconds < attack_) {
        level = seconds / attack_;
    } else if (seconds < attack_ + decay_) {
        level = 1.0f - (1.0f - sustain_) * (seconds - attack_) / decay_;
    }
    const float untilEnd = length_ - seconds;
    if (untilEnd < release_) {
        // From whatever level the note had reached when its release began.
        const float start = length_ - release_;
        const float from = start < attack_            ? start / attack_
                           : start < attack_ + decay_ ? 1.0f - (1.0f - sustain_) * (start - attack_) / decay_
                                                      : sustain_;
        level = from * untilEnd / release_;
    }
    return level;
}

} // namespace device::audio
