/*
 * Keeps a shop and its bot paired at one stage for frame-by-frame measurement. Each Prepare either
 * queues the bot's next input on the current pair or replaces both.
 */
#include "StagePlayer.h"

#include "game/core/GameManager.h"

#include <optional>

namespace bench {

bool StagePlayer::Prepare() {
    // The order matters: BeforeFrame also queues input, so it runs only while the stage still
    // holds.
    if (shop_ != nullptr && AtStage() && bot_->BeforeFrame() == app::Bot::State::Playing) {
        return false;
    }
    bot_.reset();
    shop_.reset();
    shop_ = std::make_unique<ShippedShop>(ShippedShop::StoreAt(stage_, occasion_));
    bot_ = std::make_unique<app::Bot>(app::AutoplayPolicy(app::AutoplayPolicy::Kind::Perfect), std::nullopt,
                                      std::nullopt);
    // Queues the new shop's first input.
    bot_->BeforeFrame();
    ++setUps_;
    return true;
}

void StagePlayer::EveryStage(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"stage", "occasion"});
    for (int stage = 0; stage < 4; ++stage) {
        benchmark->Args({stage, 0});
    }
    for (int occasion = 0; occasion < 3; ++occasion) {
        benchmark->Args({4, occasion});
    }
}

bool StagePlayer::AtStage() const {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && static_cast<int>(manager->_SewingState) == stage_;
}

} // namespace bench
