// GameRules: the numbers of the game's progress the kill test checks stores against, taken from the game.
#pragma once

#include "game/core/GameManager.h"
#include "game/core/UIManager.h"

namespace kill_test {

struct GameRules {
    // The stages of one order, entry to outfit reveal.
    static constexpr int kStages = static_cast<int>(GameManager::kLastStage) + 1;
    // The occasions an order's end rotates through (GameManager::ChangeOccasion): wedding, party,
    // conference, then the wedding again.
    static constexpr int kOccasionsInRotation = 3;
    // Paid for every stage completed.
    static constexpr int kReward = UIManager::kReward;
};

} // namespace kill_test
