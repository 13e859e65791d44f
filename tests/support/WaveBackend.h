// WaveBackend: OpenAL Soft set up to write what it plays to a WAV file (its "wave" backend) instead of a
// sound card, for tests that listen to the sound output on machines with no audio device. The backend
// mixes in real time on a thread of its own, so tests step the engine's deterministic clock and keep
// each frame in step with the device's clock (a bounded wait, never an assertion on time); sounds are
// found in the file relative to each other, and the file is complete once the device is closed.
//
// OpenAL reads its configuration once per process, at its first use: make the backend before anything
// opens a device.
#pragma once

#include "device/audio/AlDevice.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class WaveBackend {
public:
    static constexpr int kSampleRate = 44100;

    explicit WaveBackend(const TempFolder& folder)
        : file_(folder / "heard.wav"),
          config_(folder.Write("alsoft.conf",
                               "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                               "frequency = " +
                                   std::to_string(kSampleRate) + "\n[wave]\nfile = " + file_ + "\n")),
          drivers_("ALSOFT_DRIVERS", "wave"), conf_("ALSOFT_CONF", config_) {}

    const std::string& File() const { return file_; }

    // Keeps frames in step with a device's clock: a frame `seconds` after the start waits until the device
    // has played as long past its time at the start.
    class Pacer {
    public:
        explicit Pacer(const device::audio::AlDevice& device)
            : device_(device), start_(static_cast<double>(device.ClockNanoseconds()) * 1e-9) {}

        // False after ten seconds of waiting: the writer stopped.
        bool Await(double seconds) const {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (static_cast<double>(device_.ClockNanoseconds()) * 1e-9 < start_ + seconds) {
                if (std::chrono::steady_clock::now() > giveUp) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }

    private:
        const device::audio::AlDevice& device_;
        double start_;
    };

private:
    std::string file_;
    std::string config_;
    ScopedEnvironment drivers_;
    ScopedEnvironment conf_;
};

// The first channel of a 16-bit PCM WAV file.
struct WaveSamples {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    static WaveSamples Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
            throw std::runtime_error(path + ": not a WAV file");
        }
        auto u16 = [&](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        };
        auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
        WaveSamples wave;
        std::size_t channels = 0;
        unsigned bits = 0;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id(bytes.data() + at, 4);
            std::size_t size = u32(at + 4);
            const std::size_t body = at + 8;
            if (id == "fmt ") {
                channels = u16(body + 2);
                wave.sampleRate = static_cast<int>(u32(body + 4));
                bits = u16(body + 14);
            } else if (id == "data") {
                // A file whose writer never closed it has no size yet: take what is there.
                size = std::min(size == 0 ? bytes.size() : size, bytes.size() - body);
                if (bits != 16 || channels == 0) {
                    throw std::runtime_error(path + ": not 16-bit PCM");
                }
                for (std::size_t i = body; i + 2 * channels <= body + size; i += 2 * channels) {
                    wave.samples.push_back(static_cast<std::int16_t>(u16(i)));
                }
                return wave;
            }
            at = body + size + (size & 1);
        }
        throw std::runtime_error(path + ": no samples");
    }

    double Seconds(std::size_t sampleCount) const { return static_cast<double>(sampleCount) / sampleRate; }

    // The first sample at or after `from` louder than `threshold`, or none (the sample count).
    std::size_t Onset(std::size_t from = 0, int threshold = 1000) const {
        for (std::size_t i = from; i < samples.size(); ++i) {
            if (std::abs(samples[i]) > threshold) {
                return i;
            }
        }
        return samples.size();
    }

    // The RMS level of the samples between `from` and `to` seconds after sample `origin`.
    double Level(std::size_t origin, double from, double to) const {
        const auto begin = std::min(samples.size(), origin + static_cast<std::size_t>(from * sampleRate));
        const auto end = std::min(samples.size(), origin + static_cast<std::size_t>(to * sampleRate));
        double squares = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            squares += static_cast<double>(samples[i]) * samples[i];
        }
        return end > begin ? std::sqrt(squares / static_cast<double>(end - begin)) : 0.0;
    }
};

} // namespace testing_support
