// SwitchIndicator: shows whether one of the settings menu's switches is on, from the settings asset.
//
// It shows onState while the switch is on and offState while it is off. Sound is on while the asset's
// SoundStatus is false (SoundStatus means paused); vibration is on while VibrateStatue is true. It reads
// the asset whenever it is enabled and every frame, so a tap on the switch shows in the same frame's
// update and a panel that opens shows the state at once.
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

    // Whether the switch reads as on now; false while no asset is handed out (the game is quitting).
    bool IsOn() const;

    static void Describe(platform::TypeBuilder<SwitchIndicator>& type);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

} // namespace TARSEL
