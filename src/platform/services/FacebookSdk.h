// FacebookSdk: a stand-in for the Facebook SDK: initialisation, the hide-game callback, app activation.
//
// It lives for the whole process, as the real SDK does, so a scene reload does not undo an initialisation.
// Initialisation finishes at once, inside Init: no frame of the engine serves outside services, a delayed
// call would belong to the scene (dropped by a reload, frozen at time scale 0), and an answer at once keeps
// every run alike. Callers learn the outcome only through the init-complete callback, as with the real SDK.
// Every call is an analytics event for the engine's listeners: "fb_init" with whether it succeeded,
// "fb_activate" with whether the SDK was up.
#pragma once

#include <functional>

namespace platform {

class FacebookSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Initialises, then calls `onInitComplete` (finished or failed); keeps `onHideUnity` for the SDK's
    // screens.
    static void Init(const InitDelegate& onInitComplete, HideDelegate onHideUnity);
    // The app-activation event.
    static void ActivateApp();

    // The SDK's own screens cover the game (false) or leave it (true): the kept hide-game callback is told.
    static void ReportGameShown(bool isGameShown);
    // Whether the coming initialisations fail, as without a network or with a wrong app id; for tests.
    static void SetInitFails(bool fails);
    // A fresh launch: not initialised, initialisation succeeds, no callback kept.
    static void Reset();

private:
    static FacebookSdk& Main();

    bool initialized_ = false;
    bool initFails_ = false;
    HideDelegate onHideUnity_;
};

} // namespace platform
