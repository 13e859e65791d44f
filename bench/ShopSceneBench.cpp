// Benchmarks of the shipped shop scene: the start of the game to its first frame, the scene's load and
// reload, and single frames at each stage while the bot plays it.
//
//   BM_StartupToFirstFrame   `hemline --headless --frames 1` over an existing store, in this process:
//                            the settings, the sounds, the scene read and built, one frame.
//   BM_SceneLoad             the scene read, parsed and built anew over the running one.
//   BM_SceneReload           the game's reload: built again from the files parsed at the load.
//   BM_StageFrame            one frame at a stage (0 entry, 1 measurement, 2 cutting, 3 sewing, 4 the
//                            outfit reveal with the occasion: 0 wedding, 1 party, 2 conference), the bot
//                            playing it; the shop is set up at the stage again whenever the stage is over.
#include "ProcessStats.h"
#include "QuietOutput.h"
#include "ScratchFolder.h"
#include "ShippedShop.h"
#include "StagePlayer.h"
#include "app/Assets.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "platform/data/SceneFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    bench::ScratchFolder folder;
    std::string error;
    auto options =
        app::CommandLine::Parse({"--headless", "--store", folder / "progress.db", "--frames", "1"}, error);
    if (!options || folder.Path().empty()) {
        state.SkipWithError(("cannot set the run up: " + error).c_str());
        return;
    }
    bench::QuietOutput quiet;
    // The first run makes the store; the measured ones find it, as a player's second start does.
    if (app::GameRunner::Run(*options) != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::GameRunner::Run(*options));
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state) {
    bench::QuietOutput quiet;
    bench::ShippedShop shop(bench::ShippedShop::StoreAt(0, 0));
    const std::string path = app::Assets::Root() + "/scenes/shop.json";
    // A scene of its own name whose file is read and parsed at every load.
    shop.Engine().GetSceneManager().Register(
        "shop-read-anew", [path](platform::Scene& scene) { platform::SceneFile::Read(path).Build(scene); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.Engine().GetSceneManager().Load("shop-read-anew"));
    }
    state.counters["objects"] = shop.Engine().ActiveScene().ObjectCount();
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

void BM_SceneReload(benchmark::State& state) {
    bench::QuietOutput quiet;
    bench::ShippedShop shop(bench::ShippedShop::StoreAt(0, 0));
    const int parsedAtLoad = shop.File().IncludeParses();
    for (auto _ : state) {
        shop.Reload();
    }
    state.counters["objects"] = shop.Engine().ActiveScene().ObjectCount();
    state.counters["files_parsed_per_reload"] = benchmark::Counter(
        static_cast<double>(shop.File().IncludeParses() - parsedAtLoad), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_StageFrame(benchmark::State& state) {
    bench::QuietOutput quiet;
    bench::StagePlayer player(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        player.Prepare();
        state.ResumeTiming();
        player.Engine().Frame();
    }
    state.counters["set_ups"] = static_cast<double>(player.SetUps());
}
BENCHMARK(BM_StageFrame)->Apply(bench::StagePlayer::EveryStage)->Unit(benchmark::kMicrosecond);

} // namespace
