#include "game/services/SwitchIndicator.h"

#include "game/services/GameSettings.h"

namespace TARSEL {

bool SwitchIndicator::IsOn() const {
    const auto settings = GameSettings::Instance();
    if (!settings) {
        return false;
    }
    return setting == SwitchSetting::Sound ? !settings->SoundStatus() : settings->VibrateStatue();
}

void SwitchIndicator::OnEnable() {
    Refresh();
}

void SwitchIndicator::Update() {
    Refresh();
}

void SwitchIndicator::Refresh() {
    const bool on = IsOn();
    if (platform::GameObject* shown = onState.Get()) {
        shown->SetActive(on);
    }
    if (platform::GameObject* shown = offState.Get()) {
        shown->SetActive(!on);
    }
}

void SwitchIndicator::Describe(platform::TypeBuilder<SwitchIndicator>& type) {
    type.Field("setting", &SwitchIndicator::setting)
        .Field("onState", &SwitchIndicator::onState)
        .Field("offState", &SwitchIndicator::offState);
}

} // namespace TARSEL
