#include "game/services/DeveloperOptions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Secrets.h"

#include <algorithm>

namespace TARSEL {

int DeveloperOptions::SubscribeOnSwitchedDevMode(SwitchedDevMode subscriber) {
    const int id = nextSubscriberId_++;
    OnSwitchedDevMode.emplace_back(id, std::move(subscriber));
    return id;
}

void DeveloperOptions::UnsubscribeOnSwitchedDevMode(int id) {
    std::erase_if(OnSwitchedDevMode, [id](const auto& entry) { return entry.first == id; });
}

void DeveloperOptions::RaiseOnSwitchedDevMode(bool isOn) {
    // The subscribers of this moment: one may unsubscribe itself, or another, while it hears the news.
    const auto subscribers = OnSwitchedDevMode;
    for (const auto& [id, subscriber] : subscribers) {
        const bool stillSubscribed =
            std::any_of(OnSwitchedDevMode.begin(), OnSwitchedDevMode.end(),
                        [wanted = id](const auto& entry) { return entry.first == wanted; });
        if (stillSubscribed && subscriber) {
            subscriber(isOn);
        }
    }
}

void DeveloperOptions::Awake() {
    // Whatever the scene says, what is typed here is shown as stars.
    if (_passwordInputField) {
        _passwordInputField->contentType = platform::InputContentType::Password;
    }
}

void DeveloperOptions::Update() {
    if (_isLogin || !IsDown) {
        return;
    }
    // Game time, so a paused game (time scale 0) never opens the panel.
    _timer += platform::Time::Main().DeltaTime();
    if (_timer >= _delay) {
        IsDown = false;
        _timer = 0.0f;
        _loginPanel->SetActive(true);
        _isLogin = true;
        TellHowToProvision();
    }
}

void DeveloperOptions::TellHowToProvision() {
    if (!platform::Secrets::HasDeveloperPassword() && !platform::Secrets::DeveloperPasswordHint().empty()) {
        platform::Log::Info(platform::Secrets::DeveloperPasswordHint());
    }
}

void DeveloperOptions::SetIsDown(bool isDown) {
    IsDown = isDown;
}

void DeveloperOptions::OnLoginButtonClick() {
    // Only the open panel logs in: a second press once the mode is on must not switch it on again.
    if (IsPanelOpen() && platform::Secrets::MatchesDeveloperPassword(_passwordInputField->Text())) {
        isDeveloperMode_ = true;
        RaiseOnSwitchedDevMode(true);
        _loginPanel->SetActive(false);
        _devModeOffButton->SetActive(true);
    }
    // Right or wrong, the typed text does not stay on screen or in memory.
    _passwordInputField->SetText("");
}

void DeveloperOptions::OnCancelButtonClick() {
    // Cancel belongs to the open panel; while the mode is on it would unblock the hold with the mode on.
    if (!IsPanelOpen()) {
        return;
    }
    _passwordInputField->SetText("");
    _loginPanel->SetActive(false);
    _isLogin = false;
}

void DeveloperOptions::SwitchOffDeveloperMode() {
    // Off only when on, so subscribers never hear false without a true before it.
    if (!isDeveloperMode_) {
        return;
    }
    isDeveloperMode_ = false;
    RaiseOnSwitchedDevMode(false);
    _isLogin = false;
    _devModeOffButton->SetActive(false);
}

void DeveloperOptions::OnDestroy() {
    // A scene load ends the mode; subscribers that outlive the scene must not think it still on.
    if (isDeveloperMode_) {
        isDeveloperMode_ = false;
        RaiseOnSwitchedDevMode(false);
    }
}

void DeveloperOptions::Describe(platform::TypeBuilder<DeveloperOptions>& type) {
    type.Field<&DeveloperOptions::_timer>("_timer")
        .Field<&DeveloperOptions::_isLogin>("_isLogin")
        .Field<&DeveloperOptions::IsDown>("IsDown")
        .Field<&DeveloperOptions::_loginPanel>("_loginPanel")
        .Field<&DeveloperOptions::_devModeOffButton>("_devModeOffButton")
        .Field<&DeveloperOptions::_passwordInputField>("_passwordInputField")
        .Method<&DeveloperOptions::SetIsDown>("SetIsDown")
        .Method<&DeveloperOptions::OnLoginButtonClick>("OnLoginButtonClick")
        .Method<&DeveloperOptions::OnCancelButtonClick>("OnCancelButtonClick")
        .Method<&DeveloperOptions::SwitchOffDeveloperMode>("SwitchOffDeveloperMode");
}

} // namespace TARSEL
