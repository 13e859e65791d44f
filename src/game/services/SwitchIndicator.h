// SwitchIndicator: one of the settings menu's switches (sound or vibration), kept in the audio manager's
// stored switch ("IsPlayMusic" or "IsVibration") so that the player's choice holds in every later run.
//
// It shows onState while the stored switch is on and offState while it is off, read whenever it is
// enabled, so a panel that opens shows the stored state at once. Flip() turns the switch over through
// the audio manager, which stores the new state and pauses or resumes the audio, or switches haptics.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

namespace TARSEL {

enum class SwitchSetting { Sound, Vibration };

class SwitchIndicator : public platform::Component {
public:
    SwitchSetting setting = SwitchSetting::Sound;
    platform::Handle<platform::GameObject> onState;
    platform::Handle<platform::GameObject> offState;

    // Whether the stored switch is on (a fresh install has both on).
    bool IsOn() const;
    // The menu's tap: the switch turned over and shown; nothing while the scene has no audio manager.
    void Flip();

    static void Describe(platform::TypeBuilder<SwitchIndicator>& type);

protected:
    void OnEnable() override;

private:
    void Refresh();
};

} // namespace TARSEL
