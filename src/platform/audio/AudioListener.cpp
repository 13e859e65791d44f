#include "platform/audio/AudioListener.h"

#include "platform/engine/Engine.h"

namespace platform {

AudioListener& AudioListener::Main() {
    return Engine::Current().GetAudioListener();
}

void AudioListener::SetPause(bool paused) {
    Main().paused_ = paused;
}

bool AudioListener::Paused() {
    return Main().paused_;
}

} // namespace platform
