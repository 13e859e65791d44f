// KillCheck: what is wrong with a store after one killed run, given the store the run started from and
// what its trace reported.
//
// The store must hold its values consistently (StoredProgress), must not have gone back from where the
// run started, must not be behind what the trace reported done, nor ahead of what was played by more
// than the one action the kill may have cut off from the trace. The run itself must have started at
// the stored level and gone on from the stored stage.
#pragma once

#include "kill/RunTrace.h"
#include "kill/StoredProgress.h"

#include <string>
#include <vector>

namespace kill_test {

struct KillCheck {
    std::vector<std::string> problems;
    // The run got as far as starting its level, at the stored one.
    bool resumed = false;

    static KillCheck Of(const StoredProgress& before, const RunTrace& run, const StoredProgress& after);
};

} // namespace kill_test
