/*
 * Builds one player for each listed sound at Awake, then serves Play and Stop by searching the
 * same list by name. Awake has to come first, because it gives the entries their players.
 */
#include "game/util/AudioManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace TARSEL {

void AudioManager::Awake() {
    // Taken by reference, so the player's handle lands in the list that Find searches and not in a
    // copy.
    for (Sound& sound : _sounds) {
        platform::GameObject& holder =
            GetGameObject().GetScene().CreateObject(sound.clip ? sound.clip->Name() : "", GetGameObject());
        auto& source = holder.AddComponent<platform::AudioSource>();
        sound.source = platform::Handle<platform::AudioSource>(source);
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
    }
}

void AudioManager::Play(const std::string& name) {
    // Null stands for an unknown name as well as a player that has gone; both are passed over
    // silently.
    if (platform::AudioSource* source = Find(name)) {
        source->Play();
    }
}

void AudioManager::Stop(const std::string& name) {
    if (platform::AudioSource* source = Find(name)) {
        source->Stop();
    }
}

platform::AudioSource* AudioManager::Find(const std::string& name) {
    for (Sound& sound : _sounds) {
        if (sound.name == name) {
            // Only the first of same-named sounds is ever used, even when its player has gone.
            return sound.source.Get();
        }
    }
    return nullptr;
}

void AudioManager::Describe(platform::TypeBuilder<AudioManager>& type) {
    type.Field<&AudioManager::_sounds>("_sounds");
}

} // namespace TARSEL
