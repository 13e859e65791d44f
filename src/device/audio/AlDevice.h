// AlDevice: the default OpenAL output device with its context made current, closed when it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// OpenAL Soft's own names for its opaque types, declared here so the header needs no OpenAL.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace device::audio {

class AlDevice {
public:
    // The default device, or none with the reason in `why`.
    static std::unique_ptr<AlDevice> OpenDefault(std::string& why);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // Nanoseconds of sound the device has played since it opened, when it can tell (else none).
    std::int64_t ClockNanoseconds() const;
    // Samples a second it mixes at.
    int SampleRate() const;

private:
    AlDevice(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
};

} // namespace device::audio
