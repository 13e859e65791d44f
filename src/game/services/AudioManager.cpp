/*
 * Plays sounds by looking their names up in a table and driving the audio source that belongs to
 * each entry. OnAwake must run before any playback, since it creates those sources; it also
 * applies the stored switches. Start then begins the music, which takes the same path as other
 * sounds except that its clip is chosen at play time. The toggles write to the same stored keys
 * that OnAwake reads, so a choice carries over to the next set-up.
 */
#include "game/services/AudioManager.h"

#include "game/core/GameKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/KeyValueStore.h"

namespace {

// Music needs both a track in themes and a table entry with this name, because the entry supplies
// the source that plays the track.
constexpr const char* kThemeName = "Theme";

platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Main();
}

} // namespace

void AudioManager::OnAwake() {
    // Taken by reference so that the new source's handle lands in the table itself, where Play and
    // Stop find it. The settings are copied once, so later changes to an entry do not reach its
    // source.
    for (TARSEL::Sound& sound : sounds) {
        auto& source = GetGameObject().AddComponent<platform::AudioSource>();
        sound.source = platform::Handle<platform::AudioSource>(source);
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
    }

    isPlayMusic = GameKeys::kIsPlayMusic.Read(Store());
    platform::AudioListener::SetPause(!isPlayMusic);
    ToggleButton(soundButtons, isPlayMusic);

    isVibration = GameKeys::kIsVibration.Read(Store());
    ToggleButton(vibrationButtons, isVibration);
    platform::Haptics::SetEnabled(isVibration);
}

void AudioManager::Start() {
    // Checked here as well as in Play, which looks the name up first: a game without music and
    // without a "Theme" entry would otherwise log a warning.
    if (!themes.empty()) {
        Play(kThemeName);
    }
}

void AudioManager::Play(const std::string& name) {
    TARSEL::Sound* sound = FindSound(name);
    if (sound == nullptr) {
        return;
    }
    if (name == kThemeName) {
        if (themes.empty()) {
            // No tracks, no music.
            return;
        }
        const int track = platform::Random::Range(0, static_cast<int>(themes.size()));
        // Replaces the clip set in OnAwake. Volume, pitch and looping stay those of the "Theme"
        // entry, whichever track is drawn.
        sound->source->clip = themes[static_cast<std::size_t>(track)];
    }
    sound->source->Play();
}

void AudioManager::Stop(const std::string& name) {
    if (TARSEL::Sound* sound = FindSound(name)) {
        sound->source->Stop();
    }
}

void AudioManager::MuteToggle(bool isOn) {
    GameKeys::kIsPlayMusic.Write(Store(), isOn);
    ToggleButton(soundButtons, isOn);
    platform::AudioListener::SetPause(!isOn);
}

void AudioManager::VibrateToggle(bool isOn) {
    GameKeys::kIsVibration.Write(Store(), isOn);
    ToggleButton(vibrationButtons, isOn);
    platform::Haptics::SetEnabled(isOn);
}

void AudioManager::OnVibrate(platform::HapticType type) {
    // Does not check the switch itself; OnAwake and VibrateToggle pass the state on to the haptics
    // service.
    platform::Haptics::Request(type);
}

void AudioManager::ToggleButton(const std::vector<platform::Handle<platform::GameObject>>& buttons,
                                bool isZeroIndexEnable) {
    // A scene without its settings menu yet has no switch to show; the sound itself still works.
    if (!buttons.empty() && buttons[0]) {
        buttons[0]->SetActive(isZeroIndexEnable);
    }
    // Each element is checked separately, so a list with a single button still shows or hides that
    // one.
    if (buttons.size() > 1 && buttons[1]) {
        buttons[1]->SetActive(!isZeroIndexEnable);
    }
}

TARSEL::Sound* AudioManager::FindSound(const std::string& name) {
    for (TARSEL::Sound& sound : sounds) {
        if (sound.name == name) {
            // Points into the sounds vector, so it must not be kept across a change to the table.
            return &sound;
        }
    }
    // A complete table never gets here. A missing name is a designer's slip: say so once, and let the
    // game go on without that sound rather than fail the caller.
    if (warnedNames_.insert(name).second) {
        platform::Log::Warning("AudioManager: no sound named '" + name + "' in the sound table.");
    }
    return nullptr;
}

void AudioManager::Describe(platform::TypeBuilder<AudioManager>& type) {
    DescribeSingleton(type);
    type.Field<&AudioManager::themes>("themes")
        .Field<&AudioManager::sounds>("sounds")
        .Field<&AudioManager::soundButtons>("soundButtons")
        .Field<&AudioManager::vibrationButtons>("vibrationButtons")
        .Field<&AudioManager::isPlayMusic>("isPlayMusic")
        .Field<&AudioManager::isVibration>("isVibration")
        .Method<&AudioManager::MuteToggle>("MuteToggle")
        .Method<&AudioManager::VibrateToggle>("VibrateToggle");
}
