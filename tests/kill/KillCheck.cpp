/*
 * Compares the progress stored before a killed run, the run's trace and the progress stored after
 * it, and gathers each mismatch as a line of text. The complaints of the trace and of the new
 * store come first, then both counters are checked, then the run's start and its first reported
 * values. A mismatch does not end the checks, so one run can give several problems.
 */
#include "kill/KillCheck.h"

#include "game/core/GameKeys.h"
#include "kill/GameRules.h"

#include <algorithm>

namespace kill_test {
namespace {

// Checks one counter that only grows: against where the run started, what its trace reported done and
// what it played.
void CheckCounter(const std::string& key, int before, int after, const RunTrace& run, int step,
                  std::vector<std::string>& problems) {
    const std::string now = key + " " + std::to_string(after);
    if (after < before) {
        problems.push_back(now + " went back from the " + std::to_string(before) + " the run started at");
    }
    if (const auto done = run.LastDoneValue(key); done && after < *done) {
        problems.push_back(now + " is behind the " + std::to_string(*done) + " the trace reported done");
    }
    // Without a traced value the start counts as played. With a start of 5, a largest traced value
    // of 6 and a step of 1, a stored 7 passes and 8 does not.
    const int played = std::max(before, run.LargestValue(key).value_or(before));
    if (after > played + step) {
        problems.push_back(now + " is ahead of the " + std::to_string(played) + " played");
    }
}

} // namespace

KillCheck KillCheck::Of(const StoredProgress& before, const RunTrace& run, const StoredProgress& after) {
    KillCheck check;
    check.problems = run.Complaints();
    for (std::string& problem : after.Inconsistencies()) {
        check.problems.push_back(std::move(problem));
    }
    const std::string level(GameKeys::kLevelCounter.Name());
    CheckCounter(level, before.levelCounter, after.levelCounter, run, 1, check.problems);
    CheckCounter(std::string(GameKeys::kMoneyCounter.Name()), before.moneyCounter, after.moneyCounter, run,
                 GameRules::kReward, check.problems);

    if (const auto start = run.StartLevel()) {
        // Set before the two checks below, which can take it back.
        if (*start == before.levelCounter) {
            check.resumed = true;
        } else {
            check.problems.push_back("the run started at level " + std::to_string(*start) +
                                     ", not at the stored " + std::to_string(before.levelCounter));
        }
    }
    // The run's first Next completes the stored stage.
    const int next = (before.sewingState + 1) % GameRules::kStages;
    // The remainder leads from the last stage back to 0. A run killed before its first Next has no
    // value here and passes.
    if (const auto stage = run.FirstValue(std::string(GameKeys::kSewingState.Name()));
        stage && *stage != next) {
        check.problems.push_back("the run's first Next moved to stage " + std::to_string(*stage) +
                                 ", not on from the stored stage " + std::to_string(before.sewingState));
        check.resumed = false;
    }
    if (const auto counter = run.FirstValue(level); counter && *counter != before.levelCounter + 1) {
        check.problems.push_back("the run's first Next set LevelCounter " + std::to_string(*counter) +
                                 ", not one more than the stored " + std::to_string(before.levelCounter));
        check.resumed = false;
    }
    return check;
}

} // namespace kill_test
