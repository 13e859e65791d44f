// Benchmarks of the UI layout pass on the shipped shop scene: a frame in which nothing UI changed, and
// one in which the screen changed size (every canvas and what stretches with it is laid out again).
#include "QuietOutput.h"
#include "ShippedShop.h"
#include "platform/core/Screen.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/ui/UiLayout.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace {

using platform::Screen;

// The shop as the game loads it, before its first frame; its log is kept out of the table.
class ShopScene {
public:
    ShopScene() = default;
    ~ShopScene() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    ShopScene(const ShopScene&) = delete;
    ShopScene& operator=(const ShopScene&) = delete;

    platform::Scene& Scene() { return shop_.Engine().ActiveScene(); }

private:
    bench::QuietOutput quiet_;
    bench::ShippedShop shop_{std::make_unique<platform::MemoryKeyValueStore>()};
};

void BM_UiLayoutIdle(benchmark::State& state) {
    ShopScene shop;
    platform::Scene& scene = shop.Scene();
    platform::UiLayout::Apply(scene);
    for (auto _ : state) {
        platform::UiLayout::Apply(scene);
    }
}
BENCHMARK(BM_UiLayoutIdle)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAfterScreenResize(benchmark::State& state) {
    ShopScene shop;
    platform::Scene& scene = shop.Scene();
    std::int64_t frame = 0;
    for (auto _ : state) {
        // A phone turned between two shapes: every pass sees a new size.
        if (frame++ % 2 == 0) {
            Screen::SetSize(1080, 2400);
        } else {
            Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        }
        platform::UiLayout::Apply(scene);
    }
}
BENCHMARK(BM_UiLayoutAfterScreenResize)->Unit(benchmark::kMicrosecond);

} // namespace
