// SettingsManager: the settings menu's buttons: a sound switch, a vibration switch and three web links.
//
// Its state is the settings asset's, not the stored progress: the asset's sound and vibration states
// change in memory (each change is also written under "Sound" and "Vibrate", which nothing reads back),
// so every run starts from the asset's authored values. It drives the same global audio pause and
// haptics switch as the audio manager's own switches, and whichever acts last decides.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace TARSEL {

class SettingsManager : public platform::Component {
public:
    // Flips the audio pause and records the new pause in the asset's SoundStatus.
    void ToggleSound();
    // Flips the asset's VibrateStatue and switches haptics to match.
    void ToggleVibrate();
    void OpenPrivacyPolicy();
    // The game's store page.
    void OpenAppURL();
    void OpenMoreGames();

    static void Describe(platform::TypeBuilder<SettingsManager>& type);

protected:
    // Restores the sound state only; the vibration state is applied when toggled.
    void Start() override;
};

} // namespace TARSEL
