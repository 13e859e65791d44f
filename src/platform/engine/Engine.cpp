#include "platform/engine/Engine.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "platform/motion/DelayedCallQueue.h"
#include "platform/motion/TweenRunner.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiLayout.h"

#include <cstdlib>
#include <utility>

namespace platform {

Engine::Engine(std::uint32_t randomSeed)
    : store_(std::make_unique<MemoryKeyValueStore>()), audioClips_(std::make_unique<AudioClips>()),
      audioListener_(std::make_unique<AudioListener>()), haptics_(std::make_unique<Haptics>()),
      input_(std::make_unique<Input>()), pointerRouter_(std::make_unique<PointerRouter>()),
      previous_(current_) {
    Random::Seed(randomSeed);
    current_ = this;
    // A loaded scene's UI is laid out before its first frame's input and Start code look at it.
    scenes_.AddLoadedListener([](Scene& scene) { UiLayout::Apply(scene); });
}

Engine::~Engine() {
    // Unload while this engine is still current: OnDestroy code may ask for the time or the scene.
    scenes_.ActiveScene().Unload();
    current_ = previous_;
}

Engine& Engine::Current() {
    if (current_ == nullptr) {
        Log::Error("No engine is running.");
        std::abort();
    }
    return *current_;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    if (!store) {
        // Game code always has a store to talk to; with none given, progress lives in memory.
        Log::Warning("No progress store given; keeping progress in memory.");
        store = std::make_unique<MemoryKeyValueStore>();
    }
    store_ = std::move(store);
}

void Engine::Frame() {
    Frame(time_.HeadlessFrameTime());
}

// The frame, in order:
// 1. input is routed (pointer presses, drags, releases; touch-pad axes);
// 2. fixed steps: for each fixed step due in game time, FixedUpdate (physics follows);
// 3. Start for newly live components, then Update for all live ones, in creation order;
// 4. delayed calls that are due, then tweens advance, then screen-space UI is laid out (moves of UI
//    Transforms are taken into their rectangles);
// 5. end of frame: what was destroyed goes, and a requested scene load is applied.
// Start also runs before input and the fixed steps, so no component gets a pointer event or FixedUpdate
// before its Start.
void Engine::Frame(float unscaledDeltaTime) {
    time_.BeginFrame(unscaledDeltaTime);
    Scene& scene = scenes_.ActiveScene();

    scene.StartPending();
    pointerRouter_->Route(*input_, scene);
    const int fixedSteps = time_.TakeFixedSteps();
    for (int i = 0; i < fixedSteps; ++i) {
        time_.SetInFixedStep(true);
        scene.FixedUpdate();
        scene.GetPhysics().Step(time_.FixedDeltaTime());
        time_.SetInFixedStep(false);
    }

    scene.StartPending();
    scene.Update();

    scene.DelayedCalls().Tick(time_.DeltaTime(), time_.FrameCount());
    scene.Tweens().Advance(time_.DeltaTime(), time_.UnscaledDeltaTime());
    UiLayout::Apply(scene);

    scene.FlushDestroyed();
    scenes_.ApplyPendingLoad();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void Engine::RunFor(double seconds) {
    const double end = time_.UnscaledTime() + seconds - 1e-9;
    while (time_.UnscaledTime() < end) {
        Frame();
    }
}

} // namespace platform
