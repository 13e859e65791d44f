#include "platform/engine/Engine.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "platform/motion/DelayedCallQueue.h"
#include "platform/motion/TweenRunner.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/UiLayout.h"

#include <new>
#include <utility>

namespace platform {

Engine::Engine(std::uint32_t randomSeed) {
    SetModule<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
    SetModule(std::make_unique<AudioClips>());
    SetModule(std::make_unique<AudioListener>());
    SetModule(std::make_unique<Haptics>());
    SetModule(std::make_unique<Input>());
    SetModule(std::make_unique<PointerRouter>());
    Random::Seed(randomSeed);
    selfListening_ = AddListener(*this);
}

Engine::~Engine() {
    // Unload while this engine is still current: OnDestroy code may ask for the time or the scene. Out of
    // memory the orderly unload can not run (it lists what it buries); the objects go with the scene.
    try {
        ActiveScene().Unload();
    } catch (const std::bad_alloc&) {
        // Not even a log line: it would ask for memory too. The program reports what ended the run.
    }
    // What OnDestroy code wrote is the last of this run's progress.
    GetStore().Commit();
}

// A loaded scene's UI is laid out before its first frame's input and Start code look at it.
void Engine::OnSceneLoaded(Scene& scene) {
    UiLayout::Apply(scene);
}

KeyValueStore& Engine::GetStore() {
    return Module<KeyValueStore>();
}

AudioClips& Engine::GetAudioClips() {
    return Module<AudioClips>();
}

AudioListener& Engine::GetAudioListener() {
    return Module<AudioListener>();
}

Haptics& Engine::GetHaptics() {
    return Module<Haptics>();
}

Input& Engine::GetInput() {
    return Module<Input>();
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    if (!store) {
        // Game code always has a store to talk to; with none given, progress lives in memory.
        Log::Warning("No progress store given; keeping progress in memory.");
        store = std::make_unique<MemoryKeyValueStore>();
    }
    SetModule(std::move(store));
}

void Engine::Frame() {
    Frame(GetTime().HeadlessFrameTime());
}

// The frame, in order (README.md's "Frame order" gives the same list):
// 1. Start for components that became live since the last frame;
// 2. input is routed: pointer presses, drags and releases (OnPointerDown, OnDrag, OnPointerUp), and the
//    touch-pad axes;
// 3. fixed steps: for each fixed step due in game time, FixedUpdate, then rigid bodies move and trigger
//    contacts are sent (OnTriggerEnter, OnTriggerExit);
// 4. Start for components that became live during input or the fixed steps, then Update for all live
//    ones, in creation order;
// 5. the engine-driven passes, each over its own live components in creation order: animators (their
//    events fire as each one advances), then simple animations (and their events), then particles,
//    then audio players. They come after every Update, so what any Update asks of them counts this
//    frame, wherever its object sits in the scene;
// 6. delayed calls that are due, then tweens advance (their update and completion handlers), then the
//    UI layout follows what changed rectangles from outside (the screen, canvas scales, rectangle sizes);
// 7. end of frame: what was destroyed goes (OnDisable, OnDestroy), and a requested scene load is
//    applied;
// 8. the progress store commits what the frame wrote, as one transaction.
// Start runs before input and the fixed steps, so no component gets a pointer event or FixedUpdate
// before its Start; a component that became live after step 4 is first stepped in the next frame.
void Engine::Frame(float unscaledDeltaTime) {
    GetTime().BeginFrame(unscaledDeltaTime);
    Scene& scene = GetSceneManager().ActiveScene();

    scene.StartPending();
    Module<PointerRouter>().Route(GetInput(), scene);
    const int fixedSteps = GetTime().TakeFixedSteps();
    for (int i = 0; i < fixedSteps; ++i) {
        GetTime().SetInFixedStep(true);
        scene.FixedUpdate();
        Physics::Of(scene).Step(GetTime().FixedDeltaTime());
        GetTime().SetInFixedStep(false);
    }

    scene.StartPending();
    scene.Update();

    Animator::AdvanceAll(scene);
    SimpleAnimation::AdvanceAll(scene);
    ParticleEffect::SimulateAll(scene);
    AudioSource::AdvanceAll(scene);

    DelayedCallQueue::Of(scene).Tick(GetTime().DeltaTime(), GetTime().FrameCount());
    TweenRunner::Of(scene).Advance(GetTime().DeltaTime(), GetTime().UnscaledDeltaTime());
    UiLayout::Apply(scene);

    scene.FlushDestroyed();
    GetSceneManager().ApplyPendingLoad();
    // Last, so one player action's writes reach the disk together: a kill loses at most this frame.
    GetStore().Commit();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void Engine::RunFor(double seconds) {
    const double end = GetTime().UnscaledTime() + seconds - 1e-9;
    while (GetTime().UnscaledTime() < end) {
        Frame();
    }
}

} // namespace platform
