// AudioClip: a named sound of a known length. The samples live with the device that plays it; the
// engine layer only needs the name (for the trace) and the length (to know when playback ends).
#pragma once

#include <string>
#include <utility>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}

    const std::string& Name() const { return name_; }
    // Seconds of playback at pitch 1.
    float Length() const { return length_; }

private:
    std::string name_;
    float length_;
};

} // namespace platform
