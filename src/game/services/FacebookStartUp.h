// FacebookStartUp: the Facebook SDK's start-up, as the analytics bridge and the Facebook manager run it.
//
// When the SDK is already up it only activates the app again; otherwise it initialises the SDK. The SDK
// keeps its callbacks for the run, longer than the component that started it may live, so they reach
// the start-up only while that component does.
#pragma once

#include "platform/core/Component.h"

class FacebookStartUp {
public:
    // Activates the app when the Facebook SDK is already up; otherwise initialises it on behalf of `owner`.
    static void Start(platform::Component& owner);
    // The SDK's init-complete callback: activates the app, or reports that the SDK failed.
    static void OnInitComplete();
    // The SDK's hide-game callback: the game stands still (time scale 0) while its screens cover it.
    static void OnGameShown(bool isShown);
};
