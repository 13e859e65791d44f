// Benchmarks of the UI layout pass on the shipped shop scene: a frame in which nothing UI changed, and
// one in which the screen changed size (every canvas and what stretches with it is laid out again).
#include "app/Assets.h"
#include "game/GameTypes.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using platform::Screen;

// The shop as the game loads it, before its first frame; its log is kept out of the table.
class ShopScene {
public:
    ShopScene() {
        RegisterGameTypes();
        platform::Resources::SetRoot(app::Assets::Root() + "/resources");
        platform::Resources::LoadAll<TARSEL::GameSettings>();
        engine_.GetAudioClips().Load(app::Assets::Root() + "/sounds/sounds.json");
        const platform::SceneFile file = platform::SceneFile::Read(app::Assets::Root() + "/scenes/shop.json");
        engine_.GetSceneManager().Register(file.SceneName(), [file](platform::Scene& s) { file.Build(s); });
        engine_.GetSceneManager().Load(file.SceneName());
    }
    ~ShopScene() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    ShopScene(const ShopScene&) = delete;
    ShopScene& operator=(const ShopScene&) = delete;

    platform::Scene& Scene() { return engine_.ActiveScene(); }

private:
    // Attached first and removed last: the log goes nowhere while the scene lives.
    platform::LogCapture quiet_;
    platform::Engine engine_;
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
