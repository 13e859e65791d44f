/*
 * Sets a flag on the first arrival and never clears it, so Tell reads the stored verdict and runs
 * one callback just once per object.
 */
#include "game/occasions/MomentOfTruth.h"

#include "game/core/GameKeys.h"
#include "platform/data/KeyValueStore.h"

bool MomentOfTruth::Arrive() {
    if (arrived_) {
        return false;
    }
    arrived_ = true;
    return true;
}

void MomentOfTruth::Tell(const std::function<void()>& onTear, const std::function<void()>& onFit) {
    if (!Arrive()) {
        return;
    }
    if (GameKeys::kIsTight.Read(platform::KeyValueStore::Main())) {
        onTear();
    } else {
        onFit();
    }
}
