// StagePlayer: the shipped shop held at one stage of an order while the autoplay bot plays it, for
// benchmarks that measure frames of that stage. When the stage is over (or the bot is done with it) the
// shop is set up at the stage again, from a store an earlier session left there, so every measured
// frame is one of the stage and the frames are the same from run to run.
#pragma once

#include "ShippedShop.h"
#include "app/autoplay/Bot.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

class StagePlayer {
public:
    // `stage`: 0 entry, 1 measurement, 2 cutting, 3 sewing, 4 the outfit reveal; `occasion`: 0 wedding,
    // 1 party, 2 conference.
    StagePlayer(int stage, int occasion) : stage_(stage), occasion_(occasion) {}

    // Readies the next frame: the bot's input for it is queued, and the shop is set up anew first when
    // there is none yet or it has left the stage. True when it was set up anew.
    bool Prepare();
    // Every stage as a benchmark's arguments (stage, occasion): the reveal once for each occasion.
    static void EveryStage(benchmark::internal::Benchmark* benchmark);

    platform::Engine& Engine() { return shop_->Engine(); }
    long SetUps() const { return setUps_; }

private:
    bool AtStage() const;

    int stage_;
    int occasion_;
    // The bot goes before the shop whose scene it holds handles into.
    std::unique_ptr<ShippedShop> shop_;
    std::unique_ptr<app::Bot> bot_;
    long setUps_ = 0;
};

} // namespace bench
