// WaitDriver: a stage the player only watches (the outfit reveal and its occasion), or one the bot
// has no way to play in this scene: it does nothing and names what it waits for.
#pragma once

#include "app/autoplay/StageDriver.h"

#include <string>
#include <utility>

namespace app {

class WaitDriver : public StageDriver {
public:
    explicit WaitDriver(std::string waitingFor) : waitingFor_(std::move(waitingFor)) {}

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;

private:
    std::string waitingFor_;
};

} // namespace app
