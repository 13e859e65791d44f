// Benchmarks of one engine frame: 10,000 running tweens and 1,000 updating components, together and apart,
// reported per tween and per component.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/motion/Tween.h"

#include <benchmark/benchmark.h>

namespace {

using platform::GameObject;
using platform::LoopType;
using platform::Tween;

constexpr int kTweens = 10000;
constexpr int kComponents = 1000;

// A component with a little per-frame work, as most of the game's have.
class Ticker : public platform::Component {
public:
    double total = 0.0;

protected:
    void Update() override { total += platform::Time::Main().DeltaTime(); }
};

// What value tweens hand their steps to; kept so the handlers are not optimised away.
double valueSink = 0.0;

// The kinds of tween the game runs most, each ping-ponging so that it runs in every measured frame.
void AddTweens(platform::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateObject("Tweened");
        const float spread = static_cast<float>(i % 100) * 0.01f;
        switch (i % 4) {
        case 0:
            Tween::MoveTo(object, {1.0f + spread, 2.0f, 3.0f}, 0.5f + spread).Loop(LoopType::PingPong);
            break;
        case 1:
            Tween::ScaleTo(object, {0.8f, 0.8f, 0.8f}, 0.75f).Loop(LoopType::PingPong);
            break;
        case 2:
            Tween::Value(object, 0.0f, 100.0f, 0.2f + spread, [](float v) {
                valueSink += v;
            }).Loop(LoopType::PingPong);
            break;
        default:
            Tween::Value(object, platform::colors::kClear, platform::colors::kBlack, 0.35f,
                         [](platform::Color c) { valueSink += c.a; })
                .Loop(LoopType::PingPong);
            break;
        }
    }
}

void AddComponents(platform::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        scene.CreateObject("Ticking").AddComponent<Ticker>();
    }
}

void RunFrames(benchmark::State& state, platform::Engine& engine) {
    // The first frame starts the components and the tweens; the measured ones are steady.
    engine.Frame();
    for (auto _ : state) {
        engine.Frame();
    }
    benchmark::DoNotOptimize(valueSink);
}

// Seconds per item of the measured frames, shown in nanoseconds by the reporter's prefix.
benchmark::Counter PerItem(int items) {
    return benchmark::Counter(static_cast<double>(items),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithTweensAndComponents(benchmark::State& state) {
    platform::Engine engine;
    AddTweens(engine.ActiveScene(), kTweens);
    AddComponents(engine.ActiveScene(), kComponents);
    // The whole frame's cost; the two benchmarks below give the cost per tween and per component.
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameWithTweensAndComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
    platform::Engine engine;
    AddTweens(engine.ActiveScene(), kTweens);
    RunFrames(state, engine);
    state.counters["per_tween"] = PerItem(kTweens);
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWithComponents(benchmark::State& state) {
    platform::Engine engine;
    AddComponents(engine.ActiveScene(), kComponents);
    RunFrames(state, engine);
    state.counters["per_component"] = PerItem(kComponents);
}
BENCHMARK(BM_FrameWithComponents)->Unit(benchmark::kMicrosecond);

} // namespace
