/*
 * Both calls reach the flag through the current engine's module, so they agree only while that
 * engine stays current.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/EngineContext.h"

namespace platform {

AudioListener& AudioListener::Main() {
    return EngineContext::Current().Module<AudioListener>();
}

void AudioListener::SetPause(bool paused) {
    Main().paused_ = paused;
}

bool AudioListener::Paused() {
    return Main().paused_;
}

} // namespace platform
