// Envelope: attack, decay, sustain and release over a note of known length; the release ends with the
// note, so every note fades to silence on its own.
#pragma once

namespace device::audio {

class Envelope {
public:
    // Seconds for each part; `length` is the note's whole length, release included.
    Envelope(float attack, float decay, float sustain, float release, float length);

    // The level at `seconds` into the note, 0 to 1; 0 outside it.
    float At(float seconds) const;

private:
    float attack_;
    float decay_;
    float sustain_;
    float release_;
    float length_;
};

} // namespace device::audio
