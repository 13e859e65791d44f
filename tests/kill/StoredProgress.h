// StoredProgress: the four values of a store that move together as orders are played, read back after
// the game was killed, and the rules that tie them to each other.
//
// Every press of Next completes one stage: LevelCounter goes up by one and SewingState moves to the next
// stage, wrapping to the entry after the outfit reveal, when OccasionType moves on in its rotation. Each
// stage pays its reward into moneyCounter before its Next button shows. So from LevelCounter alone the
// stage and the occasion follow, and the money is at least the rewards of the stages done (a stage
// killed between its reward and its Next is played, and paid, again).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kill_test {

struct StoredProgress {
    int levelCounter = 1;
    int sewingState = 0;
    int occasionType = 0;
    int moneyCounter = 0;

    // What a fresh store reads.
    static StoredProgress Fresh() { return {}; }

    // Opens the store at `path` with the game's own store class and reads the values; nullopt with
    // `error` set when it can not be opened. `aside` is where the store class moved a file it could not
    // read (empty when it moved none).
    static std::optional<StoredProgress> Read(const std::string& path, std::string& aside,
                                              std::string& error);

    // Stages completed since a fresh store.
    int StagesDone() const { return levelCounter - 1; }

    // Where the rules above are broken, one sentence each; empty when the values agree.
    std::vector<std::string> Inconsistencies() const;

    std::string Describe() const;
};

} // namespace kill_test
