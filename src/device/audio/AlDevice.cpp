/*
 * Opens the default output device and a context on it, and reads the device's clock and mixing
 * rate. OpenDefault builds the object only once the context is current, so the destructor and the
 * queries can rely on both handles; a failure on the way releases what was already opened.
 */
#include "device/audio/AlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
// The device clock is OpenAL Soft's; the browser's OpenAL has no extensions header and no such clock.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define HEMLINE_AL_DEVICE_CLOCK 1
#endif

namespace device::audio {

std::unique_ptr<AlDevice> AlDevice::OpenDefault(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        why = "no output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        why = "the output device gave no context";
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AlDevice>(new AlDevice(device, context));
}

AlDevice::~AlDevice() {
    // The order matters: a context should not be current when it is destroyed, and a device can
    // not be closed while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::int64_t AlDevice::ClockNanoseconds() const {
#ifndef HEMLINE_AL_DEVICE_CLOCK
    return 0;
#else
    // The function is looked up and called only when the device reports the extension; 0 means
    // there is no clock.
    if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock") == ALC_FALSE) {
        return 0;
    }
    auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    clock(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return nanoseconds;
#endif
}

int AlDevice::SampleRate() const {
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    return rate;
}

} // namespace device::audio
