// Sound: one entry of the audio manager's sound table, the name callers ask for and how it plays.
#pragma once

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

#include <memory>
#include <string>

namespace TARSEL {

struct Sound {
    // Compared exactly: case-sensitive, whole text.
    std::string name;
    std::shared_ptr<const platform::AudioClip> clip;
    // 0 to 1.
    float volume = 1.0f;
    float pitch = 1.0f;
    // Repeat until stopped.
    bool loop = false;
    // Made by the audio manager at set-up, one per entry; designers never set it.
    platform::Handle<platform::AudioSource> source;

    static void Describe(platform::TypeBuilder<Sound>& type) {
        type.Field<&Sound::name>("name")
            .Field<&Sound::clip>("clip")
            .Field<&Sound::volume>("volume")
            .Field<&Sound::pitch>("pitch")
            .Field<&Sound::loop>("loop");
    }
};

} // namespace TARSEL
