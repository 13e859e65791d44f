// MomentOfTruth: an occasion scene's moment of truth, which counts only once. A looping clip would call
// it on every loop, and an order has one outcome and one reward.
#pragma once

#include <functional>

class MomentOfTruth {
public:
    // Whether this is the first arrival; every later one is not.
    bool Arrive();
    // On the first arrival only: reads the stored verdict and runs `onTear` when the outfit was made too
    // tight, `onFit` when it fits.
    void Tell(const std::function<void()>& onTear, const std::function<void()>& onFit);

private:
    bool arrived_ = false;
};
