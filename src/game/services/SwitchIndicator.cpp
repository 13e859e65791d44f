/*
 * Shows one stored switch through a pair of objects, of which one is active at a time, and flips
 * it through the audio manager. No copy of the state is kept: IsOn reads the store on each call.
 */
#include "game/services/SwitchIndicator.h"

#include "game/core/GameKeys.h"
#include "game/services/AudioManager.h"
#include "platform/data/KeyValueStore.h"

namespace TARSEL {

bool SwitchIndicator::IsOn() const {
    const auto& key = setting == SwitchSetting::Sound ? GameKeys::kIsPlayMusic : GameKeys::kIsVibration;
    return key.Read(platform::KeyValueStore::Main());
}

void SwitchIndicator::Flip() {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the press is dropped and the display stays as it was.
    if (audio == nullptr) {
        return;
    }
    const bool on = !IsOn();
    if (setting == SwitchSetting::Sound) {
        // The argument is the new "on" value, despite the method's name: a press while sound is
        // off passes true.
        audio->MuteToggle(on);
    } else {
        audio->VibrateToggle(on);
    }
    // Reads the store again, so the display follows what was really saved.
    Refresh();
}

void SwitchIndicator::OnEnable() {
    Refresh();
}

void SwitchIndicator::Refresh() {
    const bool on = IsOn();
    // Either object may be unset or gone; the other is still updated.
    if (platform::GameObject* shown = onState.Get()) {
        shown->SetActive(on);
    }
    if (platform::GameObject* shown = offState.Get()) {
        shown->SetActive(!on);
    }
}

void SwitchIndicator::Describe(platform::TypeBuilder<SwitchIndicator>& type) {
    type.Field<&SwitchIndicator::setting>("setting")
        .Field<&SwitchIndicator::onState>("onState")
        .Field<&SwitchIndicator::offState>("offState")
        .Method<&SwitchIndicator::Flip>("Flip");
}

} // namespace TARSEL
