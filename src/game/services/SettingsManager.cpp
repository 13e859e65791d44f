/*
 * Carries out the settings menu's presses on the global audio pause and haptics, and opens the
 * asset's links. Each handler fetches the asset anew and does nothing without it, so no reference
 * is held between presses. At start the asset's sound state drives the audio output; on a press
 * the output's state drives the asset.
 */
#include "game/services/SettingsManager.h"

#include "game/services/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Haptics.h"
#include "platform/services/WebBrowser.h"

namespace TARSEL {

// The asset is handed out as none only while the game quits; the menu then has nothing left to do.

void SettingsManager::Start() {
    if (auto settings = GameSettings::Instance()) {
        platform::AudioListener::SetPause(settings->SoundStatus());
    }
}

void SettingsManager::ToggleSound() {
    auto settings = GameSettings::Instance();
    // Leaving before the listener is touched keeps the audio pause and the asset's record in step.
    if (!settings) {
        return;
    }
    // The listener is asked, not the asset, because other code can change the pause too. If the
    // output was paused elsewhere while the asset still says false, a press resumes the sound and
    // records false.
    const bool paused = !platform::AudioListener::Paused();
    platform::AudioListener::SetPause(paused);
    settings->SoundStatus(paused);
}

void SettingsManager::ToggleVibrate() {
    auto settings = GameSettings::Instance();
    if (!settings) {
        return;
    }
    // Here the asset is the starting point. It is changed first and then read back, so haptics
    // receive the value just recorded.
    settings->VibrateStatue(!settings->VibrateStatue());
    platform::Haptics::SetEnabled(settings->VibrateStatue());
}

void SettingsManager::OpenPrivacyPolicy() {
    if (auto settings = GameSettings::Instance()) {
        platform::WebBrowser::Open(settings->PrivacyPolicy());
    }
}

void SettingsManager::OpenAppURL() {
    if (auto settings = GameSettings::Instance()) {
        platform::WebBrowser::Open(settings->AppUrl());
    }
}

void SettingsManager::OpenMoreGames() {
    if (auto settings = GameSettings::Instance()) {
        platform::WebBrowser::Open(settings->MoreGames());
    }
}

void SettingsManager::Describe(platform::TypeBuilder<SettingsManager>& type) {
    type.Method<&SettingsManager::ToggleSound>("ToggleSound")
        .Method<&SettingsManager::ToggleVibrate>("ToggleVibrate")
        .Method<&SettingsManager::OpenPrivacyPolicy>("OpenPrivacyPolicy")
        .Method<&SettingsManager::OpenAppURL>("OpenAppURL")
        .Method<&SettingsManager::OpenMoreGames>("OpenMoreGames");
}

} // namespace TARSEL
