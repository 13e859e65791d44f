/*
 * Binds each playing AudioSource to one of a fixed set of voices and plays that voice once its
 * clip has a buffer. Clips go through Request to the worker, and LoadMade turns what comes back
 * into buffers keyed by clip. A play event claims a voice and a stop event releases it. In
 * between, Sync calls Follow on each busy voice every frame, which starts it when it can and then
 * copies the player's settings. Without a device there are no worker and no voices, and these
 * paths return early.
 */
#include "device/audio/OpenAlOutput.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <string>

namespace device::audio {
namespace {

// Enough for the music and every effect the game overlaps; the oldest sound gives way to a new one.
constexpr int kVoices = 16;

} // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(platform::Engine& engine) {
    std::string why;
    std::unique_ptr<AlDevice> device = AlDevice::OpenDefault(why);
    if (!device) {
        platform::Log::Info("No sound: " + why + "; the game plays silently.");
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(engine, std::move(device)));
}

OpenAlOutput::OpenAlOutput(platform::Engine& engine, std::unique_ptr<AlDevice> device)
    : engine_(engine), device_(std::move(device)) {
    if (device_) {
        worker_ = std::make_unique<ClipSynthWorker>();
        for (int i = 0; i < kVoices; ++i) {
            AlSource source;
            // A device may grant fewer sources than asked for; the output then works with those it
            // got, even none.
            if (!source.Valid()) {
                break;
            }
            voices_.emplace_back(std::move(source));
        }
    }
    listening_ = engine_.AddListener(*this);
}

OpenAlOutput::~OpenAlOutput() {
    // Cancelled first, so no play or stop event arrives while the voices are being taken apart.
    listening_.Cancel();
    // Voices before buffers: OpenAL keeps a buffer a source still holds.
    voices_.clear();
    worker_.reset();
    buffers_.clear();
}

void OpenAlOutput::Request(const Clip& clip, bool urgent) {
    if (!worker_ || !clip || !requested_.insert(clip.get()).second) {
        return;
    }
    // Keeps the clip alive for as long as its address stands in requested_. Otherwise a new clip
    // at a freed address would pass for one already asked for and never be made.
    requestedClips_.push_back(clip);
    worker_->Request(clip, urgent);
}

void OpenAlOutput::LoadMade() {
    if (!worker_) {
        return;
    }
    for (auto& [clip, sound] : worker_->TakeMade()) {
        auto buffer = std::make_unique<AlBuffer>(sound);
        if (!buffer->Loaded() && !warnedLoad_) {
            warnedLoad_ = true;
            platform::Log::Warning("Sound: OpenAL would not take the samples of '" + clip->Name() +
                                   "'; it stays silent.");
        }
        // Read before the move below, which leaves clip empty.
        const platform::AudioClip* key = clip.get();
        buffers_.insert_or_assign(key, std::make_pair(std::move(clip), std::move(buffer)));
    }
}

void OpenAlOutput::AwaitClips() {
    if (worker_) {
        worker_->AwaitIdle();
        LoadMade();
    }
}

OpenAlOutput::Voice* OpenAlOutput::VoiceOf(const platform::AudioSource& player) {
    for (Voice& voice : voices_) {
        if (voice.busy && voice.player.Get() == &player) {
            return &voice;
        }
    }
    return nullptr;
}

// An idle voice if there is one, else the busy voice with the lowest order, released for reuse.
// With every voice busy and orders 5 to 20, the voice with 5 is cut off and the new sound gets 21.
// Null only when there are no voices at all.
OpenAlOutput::Voice* OpenAlOutput::FreeVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.busy) {
            return &voice;
        }
        if (oldest == nullptr || voice.order < oldest->order) {
            oldest = &voice;
        }
    }
    if (oldest != nullptr) {
        Release(*oldest);
    }
    return oldest;
}

void OpenAlOutput::Release(Voice& voice) {
    // Detaches the buffer by loading name 0, so the source no longer holds it.
    voice.source.Load(0);
    voice.busy = false;
    voice.started = false;
    voice.player.Reset();
    voice.clip.reset();
}

void OpenAlOutput::OnSoundPlayed(const platform::Component& component, std::string_view) {
    const auto* player = dynamic_cast<const platform::AudioSource*>(&component);
    if (player == nullptr || !player->clip || voices_.empty()) {
        return;
    }
    Request(player->clip, true);
    // A player that is already sounding keeps its voice, so playing it again restarts the sound
    // instead of layering a second one.
    Voice* voice = VoiceOf(*player);
    if (voice == nullptr) {
        voice = FreeVoice();
    }
    voice->source.Stop();
    // The engine owns the player; the handle only watches it, and reads as none once it is destroyed.
    voice->player = platform::Handle<platform::AudioSource>(const_cast<platform::AudioSource&>(*player));
    voice->clip = player->clip;
    voice->busy = true;
    // Makes Follow load and seek afresh, even when the voice was already playing for this player.
    voice->started = false;
    voice->order = ++plays_;
    // Started now rather than at the next Sync, so it is heard in the frame it was played.
    Follow(*voice, const_cast<platform::AudioSource&>(*player), platform::AudioListener::Paused());
}

void OpenAlOutput::OnSoundStopped(const platform::Component& component, std::string_view) {
    const auto* player = dynamic_cast<const platform::AudioSource*>(&component);
    if (player == nullptr) {
        return;
    }
    if (Voice* voice = VoiceOf(*player)) {
        Release(*voice);
    }
}

// Has two stages: until the voice has started it only tries to start it, and afterwards it keeps
// volume, pitch, looping and pause in step. A voice that cannot start yet stays busy, and the next
// Sync tries again.
void OpenAlOutput::Follow(Voice& voice, platform::AudioSource& player, bool paused) {
    if (!voice.started) {
        const auto loaded = buffers_.find(voice.clip.get());
        if (loaded == buffers_.end() || paused) {
            // Waits for its samples, or for the pause to end, as the engine's player does.
            return;
        }
        voice.source.Load(loaded->second.second->Name());
        voice.source.Set(player.volume, player.pitch, player.loop);
        // A clip whose samples arrive 0.3 seconds after its play begins 0.3 seconds in, in time
        // with the engine's player.
        voice.source.Seek(player.PlaybackTime());
        voice.source.Play();
        voice.started = true;
        return;
    }
    voice.source.Set(player.volume, player.pitch, player.loop);
    // The state is checked so that Pause and Play are sent only on a change. A source that has run
    // out is in neither state and is not restarted here.
    const AlSource::State state = voice.source.GetState();
    if (paused && state == AlSource::State::Playing) {
        voice.source.Pause();
    } else if (!paused && state == AlSource::State::Paused) {
        voice.source.Play();
    }
}

void OpenAlOutput::Sync() {
    if (!device_) {
        return;
    }
    // The table is queued once, at the first Sync; a clip outside it is requested when it is first
    // played.
    if (!tableRequested_) {
        tableRequested_ = true;
        // Short effects first: they are heard soonest and made fastest; a track being played jumps ahead.
        std::vector<Clip> clips;
        const platform::AudioClips& table = engine_.GetAudioClips();
        for (const std::string& name : table.Names()) {
            clips.push_back(table.Find(name));
        }
        std::stable_sort(clips.begin(), clips.end(),
                         [](const Clip& a, const Clip& b) { return a->Length() < b->Length(); });
        for (const Clip& clip : clips) {
            Request(clip, false);
        }
    }
    // Before the voices are followed, so a sound waiting for its samples can start in this same
    // frame.
    LoadMade();
    const bool paused = platform::AudioListener::Paused();
    for (Voice& voice : voices_) {
        if (!voice.busy) {
            continue;
        }
        platform::AudioSource* player = voice.player.Get();
        // Destroyed, ended by itself, or given another clip without being played again.
        if (player == nullptr || !player->IsPlaying() || player->clip != voice.clip) {
            Release(voice);
            continue;
        }
        Follow(voice, *player, paused);
    }
}

} // namespace device::audio
