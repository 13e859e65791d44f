// FacebookAnalytics: the bridge from the game to the outside analytics services, started once per launch.
//
// The first bridge that wakes registers, keeps its object across scene reloads, starts the Facebook SDK
// and sends the game start; before its first frame it starts attribution on a new object named "Adjust".
// A bridge in a reloaded scene finds the first one alive and removes its own object, so the game start and
// the attribution start happen once per launch. The game manager reports level events through the
// registered bridge, which only forwards them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

#include <string>

class FacebookAnalytics : public platform::Component {
public:
    // The attribution service's app token; a secret, never logged, traced or recorded.
    std::string AdjustToken;

    // The registered bridge, or nullptr.
    static FacebookAnalytics* Instance() { return instance.Get(); }

    // The level events, with exactly these two numbers and every optional field left empty. Two numbers
    // are more than a scene event can pass, so these are called from code only.
    void LogLevelStartedEvent(int levelNo, int attemptNo);
    void LogLevelCompleteEvent(int levelNo, int attemptNo);
    void LogLevelFailedEvent(int levelNo, int attemptNo);
    // Activates the app when the Facebook SDK is already up; otherwise initialises it.
    void FacebookInit();
    // The Facebook SDK's init-complete callback.
    void InitCallback();
    // The hide-game callback: the game stands still (time scale 0) while the SDK's screens cover it.
    void isGameShown(bool isShown);

    static void Describe(platform::TypeBuilder<FacebookAnalytics>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    static inline platform::Handle<FacebookAnalytics> instance;
};
