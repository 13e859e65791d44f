// DeveloperOptions: the hidden switch for developer mode.
//
// Holding the hidden spot for 5 s of game time in total (releases keep what was held so far) opens the
// login panel. The right password switches developer mode on: the shared OnSwitchedDevMode event hears
// true, the panel closes and the off button shows; the off button switches the mode off again (the event
// hears false). The password is the platform's provisioned developer password; with none provisioned
// every login fails. Nothing is stored: the mode is off after every scene load.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/InputField.h"

#include <functional>
#include <utility>
#include <vector>

namespace TARSEL {

class DeveloperOptions : public platform::Component {
public:
    // A subscriber of the mode switch: true when the mode goes on, false when it goes off.
    using SwitchedDevMode = std::function<void(bool)>;

    // Shared by every instance and kept across scene loads; subscribers with the ids that unsubscribe
    // them, in the order they subscribed. Empty by default, so switching changes nothing else.
    static inline std::vector<std::pair<int, SwitchedDevMode>> OnSwitchedDevMode;

    // Hold time that opens the panel; a constant, not a designer's field.
    static constexpr float _delay = 5.0f;

    float _timer = 0.0f;
    // Set while the panel is open and while the mode is on; blocks the hold gesture.
    bool _isLogin = false;
    // Whether the hidden spot is held; the spot's press and release set it.
    bool IsDown = false;
    platform::Handle<platform::GameObject> _loginPanel;
    platform::Handle<platform::GameObject> _devModeOffButton;
    platform::Handle<platform::InputField> _passwordInputField;

    // Adds a subscriber of the mode switch; the id it gives unsubscribes it.
    static int SubscribeOnSwitchedDevMode(SwitchedDevMode subscriber);
    // Unknown ids are ignored, so a subscriber may unsubscribe twice.
    static void UnsubscribeOnSwitchedDevMode(int id);

    // The hidden spot's press (non-zero) and release (0).
    void SetIsDown(bool isDown);
    // The panel's login button: checks the typed password, then empties the field.
    void OnLoginButtonClick();
    // The panel's cancel button.
    void OnCancelButtonClick();
    // The off button.
    void SwitchOffDeveloperMode();
    bool IsDeveloperMode() const { return isDeveloperMode_; }

    static void Describe(platform::TypeBuilder<DeveloperOptions>& type);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void RaiseOnSwitchedDevMode(bool isOn);
    bool IsPanelOpen() const { return _isLogin && !isDeveloperMode_; }
    // With no password on this machine, the opened panel could never log in: say how to set one.
    static void TellHowToProvision();

    bool isDeveloperMode_ = false;
    static inline int nextSubscriberId_ = 0;
};

} // namespace TARSEL
