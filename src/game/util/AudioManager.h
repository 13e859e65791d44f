// TARSEL::AudioManager: a small named-sound player a designer drops on an object.
//
// Not the game's sound manager (the global AudioManager): this one is not shared through an instance,
// and plays only its own list. At wake each sound gets a child object, named after its clip, holding
// its player, with the sound's clip, volume and pitch (its loop flag is not applied).
#pragma once

#include "game/services/Sound.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <string>
#include <vector>

namespace TARSEL {

class AudioManager : public platform::Component {
public:
    std::vector<Sound> _sounds;

    // Starts the player of the first sound called `name` (exact); nothing when there is none.
    void Play(const std::string& name);
    // Stops that player; nothing when there is none.
    void Stop(const std::string& name);

    static void Describe(platform::TypeBuilder<AudioManager>& type);

protected:
    void Awake() override;

private:
    // The player of the first sound called `name`, or nullptr.
    platform::AudioSource* Find(const std::string& name);
};

} // namespace TARSEL
