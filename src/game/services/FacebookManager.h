// FacebookManager: a second, independent Facebook start-up, run when its scene object starts.
//
// The same FacebookStartUp as the analytics bridge's, with callbacks that reach this manager: when the
// SDK is already up it only activates the app again, otherwise it initialises the SDK.
#pragma once

#include "game/core/Singleton.h"

class FacebookManager : public Singleton<FacebookManager> {
public:
    // Activates the app when the Facebook SDK is already up; otherwise initialises it.
    void FacebookInit();
    // The Facebook SDK's init-complete callback.
    void InitCallback();
    // The hide-game callback: the game stands still (time scale 0) while the SDK's screens cover it.
    void isGameShown(bool isShown);

    static void Describe(platform::TypeBuilder<FacebookManager>& type);

protected:
    void Start() override;
};
