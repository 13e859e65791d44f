// OpenAlOutput: the engine's sounds played through OpenAL on the desktop.
//
// It opens the default device, has every clip of the engine's table synthesised on a worker thread (a
// clip played before its samples are ready starts as soon as they are, as far into the clip as the
// engine's player has got), and plays what the engine's players play: it hears their plays and stops
// (EngineEvents), and once a frame (Sync) follows each player's volume, pitch and looping, the global
// pause, and stops any voice whose player stopped or was destroyed. Players are watched through handles,
// never kept by pointer. With no device it says so in one info line and the game plays on in silence.
#pragma once

#include "device/audio/AlBuffer.h"
#include "device/audio/AlDevice.h"
#include "device/audio/AlSource.h"
#include "device/audio/ClipSynthWorker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Engine;
}

namespace device::audio {

class OpenAlOutput final : public platform::EngineEvents {
public:
    // Listens to `engine` from now on; never null, silent without a device.
    static std::unique_ptr<OpenAlOutput> Open(platform::Engine& engine);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Once a frame, after the engine's.
    void Sync();
    // Whether sound reaches a device.
    bool Audible() const { return device_ != nullptr; }
    // The device, for those who pace frames by its clock; null without one.
    const AlDevice* Device() const { return device_.get(); }
    // Blocks until every clip asked for so far is synthesised, then loads them.
    void AwaitClips();

    void OnSoundPlayed(const platform::Component& player, std::string_view clip) override;
    void OnSoundStopped(const platform::Component& player, std::string_view clip) override;

private:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    struct Voice {
        explicit Voice(AlSource made) : source(std::move(made)) {}

        AlSource source;
        platform::Handle<platform::AudioSource> player;
        Clip clip;
        // Told to play, and the order it was told in (the oldest is the first taken for a new sound).
        bool busy = false;
        std::uint64_t order = 0;
        // Given to OpenAL; until then it waits for its samples or for the pause to end.
        bool started = false;
    };

    OpenAlOutput(platform::Engine& engine, std::unique_ptr<AlDevice> device);

    void Request(const Clip& clip, bool urgent);
    void LoadMade();
    Voice* VoiceOf(const platform::AudioSource& player);
    Voice* FreeVoice();
    void Follow(Voice& voice, platform::AudioSource& player, bool paused);
    static void Release(Voice& voice);

    platform::Engine& engine_;
    std::unique_ptr<AlDevice> device_;
    std::unique_ptr<ClipSynthWorker> worker_;
    // Keyed by the clip, which each entry keeps alive so no other clip can take its address.
    std::map<const platform::AudioClip*, std::pair<Clip, std::unique_ptr<AlBuffer>>> buffers_;
    std::set<const platform::AudioClip*> requested_;
    std::vector<Clip> requestedClips_;
    std::vector<Voice> voices_;
    std::uint64_t plays_ = 0;
    bool tableRequested_ = false;
    bool warnedLoad_ = false;
    platform::EventSubscription listening_;
};

} // namespace device::audio
