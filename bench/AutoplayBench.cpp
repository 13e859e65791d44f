// Benchmarks of the whole game played headless by the autoplay bot.
//
//   BM_AutoplayThreeOrders   three orders (a wedding, a party and a conference) from a fresh store, as
//                            `hemline --headless --autoplay perfect --orders 3` plays them: game seconds
//                            per processor second and per wall-clock second, five runs with their
//                            min, median and max.
//   BM_HundredOrders         a hundred orders in one session: peak memory, and the resident memory and
//                            heap blocks held after order 10 and after order 100 (they must not grow).
//
// The store and the trace are kept on the memory file system, so the store's syncs do not measure the
// disk.
#include "ProcessStats.h"
#include "QuietOutput.h"
#include "ScratchFolder.h"
#include "ShippedShop.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/autoplay/Bot.h"
#include "device/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The game time of the trace's last line (the summary, written when the run ends).
double LastTraceTime(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        last = line;
    }
    const nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    return summary.is_object() ? summary.value("t", 0.0) : 0.0;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void BM_AutoplayThreeOrders(benchmark::State& state) {
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchFolder folder;
        std::string error;
        auto options =
            app::CommandLine::Parse({"--headless", "--store", folder / "progress.db", "--trace",
                                     folder / "trace.jsonl", "--autoplay", "perfect", "--orders", "3"},
                                    error);
        if (!options || folder.Path().empty()) {
            state.SkipWithError(("cannot set the run up: " + error).c_str());
            return;
        }
        state.ResumeTiming();
        const double cpuBefore = bench::ProcessStats::CpuSeconds();
        const double wallBefore = WallSeconds();
        int status = 0;
        {
            bench::QuietOutput quiet;
            status = app::GameRunner::Run(*options);
        }
        cpuSeconds += bench::ProcessStats::CpuSeconds() - cpuBefore;
        wallSeconds += WallSeconds() - wallBefore;
        state.PauseTiming();
        if (status != 0) {
            state.SkipWithError(
                ("the bot did not finish three orders: exit status " + std::to_string(status)).c_str());
            return;
        }
        gameSeconds += LastTraceTime(folder / "trace.jsonl");
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["peak_MB"] = bench::ProcessStats::PeakResidentMegabytes();
}
BENCHMARK(BM_AutoplayThreeOrders)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(Repeated);

void BM_HundredOrders(benchmark::State& state) {
    constexpr long kOrders = 100;
    constexpr long kEarly = 10;
    for (auto _ : state) {
        bench::ScratchFolder folder;
        std::string error;
        auto store = device::SqliteKeyValueStore::Open(folder / "progress.db", error);
        if (!store) {
            state.SkipWithError(("cannot open a store: " + error).c_str());
            return;
        }
        double earlyResident = 0.0;
        std::int64_t earlyBlocks = 0;
        double cpuSeconds = 0.0;
        double gameSeconds = 0.0;
        app::Bot::State played = app::Bot::State::Playing;
        {
            bench::QuietOutput quiet;
            bench::ShippedShop shop(std::move(store));
            app::Bot bot(app::AutoplayPolicy(app::AutoplayPolicy::Kind::Perfect), std::nullopt, kOrders);
            const double cpuBefore = bench::ProcessStats::CpuSeconds();
            while ((played = bot.BeforeFrame()) == app::Bot::State::Playing) {
                shop.Engine().Frame();
                if (earlyBlocks == 0 && bot.OrdersCompleted() == kEarly) {
                    earlyResident = bench::ProcessStats::ResidentMegabytes();
                    earlyBlocks = bench::ProcessStats::LiveAllocations();
                }
            }
            cpuSeconds = bench::ProcessStats::CpuSeconds() - cpuBefore;
            gameSeconds = shop.Engine().GetTime().GameTime();
            state.counters["rss_after_100_MB"] = bench::ProcessStats::ResidentMegabytes();
            state.counters["live_blocks_after_100"] =
                static_cast<double>(bench::ProcessStats::LiveAllocations());
        }
        if (played != app::Bot::State::Done) {
            state.SkipWithError("the bot stalled before a hundred orders");
            return;
        }
        state.counters["rss_after_10_MB"] = earlyResident;
        state.counters["live_blocks_after_10"] = static_cast<double>(earlyBlocks);
        state.counters["game_s"] = gameSeconds;
        state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    }
    state.counters["peak_MB"] = bench::ProcessStats::PeakResidentMegabytes();
}
BENCHMARK(BM_HundredOrders)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
