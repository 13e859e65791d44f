// Benchmarks of the object model's lookups and of a whole idle frame: GetComponent on an object with
// eight components (a hit on a base type, an exact hit, a miss), FindObjectOfType and Camera::Main on the
// shipped shop scene, and one headless frame of that scene with nobody playing.
#include "QuietOutput.h"
#include "ShippedShop.h"
#include "game/stages/ManualHandMove.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::GameObject;

constexpr float kFrame = 1.0f / 90.0f;

// Eight components, the collider last, as on a prop the player can pick up.
GameObject& PropWithEightComponents(platform::Scene& scene) {
    GameObject& prop = scene.CreateObject("Prop");
    prop.AddComponent<platform::Rigidbody>();
    prop.AddComponent<platform::MeshRenderer>();
    prop.AddComponent<platform::LineRenderer>();
    prop.AddComponent<platform::PathComponent>();
    prop.AddComponent<platform::SimpleAnimation>();
    prop.AddComponent<platform::AudioSource>();
    prop.AddComponent<platform::Camera>().SetEnabled(false);
    prop.AddComponent<platform::BoxCollider>();
    return prop;
}

// Game code asks for the base class: the scan has to see through to the BoxCollider.
void BM_GetComponentBaseHit(benchmark::State& state) {
    platform::Engine engine;
    GameObject& prop = PropWithEightComponents(engine.ActiveScene());
    for (auto _ : state) {
        benchmark::DoNotOptimize(prop.GetComponent<platform::Collider>());
    }
}
BENCHMARK(BM_GetComponentBaseHit);

void BM_GetComponentExactHit(benchmark::State& state) {
    platform::Engine engine;
    GameObject& prop = PropWithEightComponents(engine.ActiveScene());
    for (auto _ : state) {
        benchmark::DoNotOptimize(prop.GetComponent<platform::BoxCollider>());
    }
}
BENCHMARK(BM_GetComponentExactHit);

void BM_GetComponentMiss(benchmark::State& state) {
    platform::Engine engine;
    GameObject& prop = PropWithEightComponents(engine.ActiveScene());
    for (auto _ : state) {
        benchmark::DoNotOptimize(prop.GetComponent<platform::Canvas>());
    }
}
BENCHMARK(BM_GetComponentMiss);

// The shipped shop, run for a second so its start-up is over; its log is kept out of the table.
class ShopScene {
public:
    ShopScene() {
        for (int i = 0; i < 90; ++i) {
            shop_.Engine().Frame(kFrame);
        }
    }
    platform::Engine& Engine() { return shop_.Engine(); }
    platform::Scene& Scene() { return shop_.Engine().ActiveScene(); }

private:
    bench::QuietOutput quiet_;
    bench::ShippedShop shop_{std::make_unique<platform::MemoryKeyValueStore>()};
};

// One the scene has (the UI's canvases), one it has on an active object late in the file, one it lacks.
void BM_FindObjectOfTypeCanvas(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.Scene().FindObjectOfType<platform::Canvas>());
    }
}
BENCHMARK(BM_FindObjectOfTypeCanvas);

void BM_FindObjectOfTypeHandMove(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.Scene().FindObjectOfType<ManualHandMove>(true));
    }
}
BENCHMARK(BM_FindObjectOfTypeHandMove);

void BM_FindObjectOfTypeMiss(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.Scene().FindObjectOfType<platform::PathComponent>(true));
    }
}
BENCHMARK(BM_FindObjectOfTypeMiss);

void BM_FindObjectsOfTypeCollider(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.Scene().FindObjectsOfType<platform::Collider>());
    }
}
BENCHMARK(BM_FindObjectsOfTypeCollider);

void BM_CameraMain(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Camera::Main());
    }
}
BENCHMARK(BM_CameraMain);

// Apart, so that an instruction count (valgrind --tool=callgrind --toggle-collect=*IdleFrame*) can
// take the measured frames alone.
[[gnu::noinline]] void IdleFrame(platform::Engine& engine) {
    engine.Frame(kFrame);
}

// Nobody plays: the frame is the scene's own per-frame work.
void BM_ShopIdleFrame(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        IdleFrame(shop.Engine());
    }
}
BENCHMARK(BM_ShopIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
