// Bot: plays the game as a person would, through the pointer only, for `hemline --autoplay`.
//
// Before every engine frame it looks at what is shown: the fail, Next and tap-to-start buttons come
// first, then the driver of the current stage. It counts the levels (Next presses) and orders it has
// completed, ends the run once the level after the last one asked for has begun, and gives up when the
// stall watchdog sees nothing advance.
#pragma once

#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/StageDriver.h"
#include "app/autoplay/StallWatchdog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <memory>
#include <optional>
#include <string>

class GameManager;
namespace platform {
class Engine;
class Scene;
} // namespace platform

namespace app {

class Bot {
public:
    enum class State { Playing, Done, Stalled };

    // Stops after `levels` levels or `orders` orders when given; with neither it plays until the run ends.
    Bot(AutoplayPolicy policy, std::optional<long> levels, std::optional<long> orders,
        double stallLimit = StallWatchdog::kDefaultLimit);

    // Looks at the running engine's scene and queues this frame's input.
    State BeforeFrame();
    // The stall message, once BeforeFrame has answered Stalled.
    std::string StallMessage() const { return watchdog_.Message(); }
    // What the bot waited for in the last frame, with the stage: "cutting: the scissors to be pressable".
    std::string Waiting() const;
    long LevelsCompleted() const { return levels_; }
    long OrdersCompleted() const { return orders_; }

private:
    // Counts the Next presses the game has applied since the last frame.
    void Tally(const GameManager* manager);
    bool GoalReached() const;
    // The driver for the manager's stage, made anew at every stage and every scene load.
    StageDriver& DriverFor(GameManager& manager);
    // This frame's action: a tap's release, a screen button, or the stage's driver.
    DriverStatus Act(platform::Engine& engine, GameManager* manager);
    // Taps the fail, Next or tap-to-start button, the first one shown; false when none is.
    bool TapScreenButton(std::string& waitingFor);
    // Taps a screen button when it is shown; false when there is none to tap.
    bool TapButton(platform::GameObject* button, bool anySize, std::string& waitingFor);
    // Steps the driver of the shown stage, noting a wrong outfit pick for the wrong policy's retry.
    DriverStatus PlayStage(platform::Scene& scene, GameManager& manager);

    AutoplayPolicy policy_;
    std::optional<long> levelGoal_;
    std::optional<long> orderGoal_;
    StallWatchdog watchdog_;
    Finger finger_;

    bool started_ = false;
    int lastCounter_ = 0;
    int lastStage_ = 0;
    long levels_ = 0;
    long orders_ = 0;
    long loads_ = 0;

    // The manager the driver was made under; it reads as none after a scene load.
    platform::Handle<GameManager> driverManager_;
    int driverStage_ = -1;
    std::unique_ptr<StageDriver> driver_;
    // The level whose entry has had its wrong pick (the wrong policy retries it right).
    std::optional<int> wrongPickedAt_;
    // A button tapped already: not tapped again while it stays shown.
    platform::Handle<platform::GameObject> tapped_;
    bool tapping_ = false;
};

} // namespace app
