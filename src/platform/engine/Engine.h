// Engine: the running game's clock, scenes and frame.
//
// One engine runs at a time; the modules reach it as an EngineContext (Time::Main(),
// SceneManager::Main() and the tween and delayed-call builders do). The engine makes every module's
// per-engine state, and the frame order lives in Engine.cpp (README.md lists it too).
#pragma once

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

#include <cstdint>
#include <memory>

namespace platform {

class AudioClips;
class AudioListener;
class Haptics;
class Input;
class KeyValueStore;
class PointerRouter;

// It listens to itself (first of its listeners) to lay a loaded scene's UI out.
class Engine : public EngineContext, private EngineEvents {
public:
    explicit Engine(std::uint32_t randomSeed = 0);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the only kind of engine context there is).
    static Engine& Current() { return static_cast<Engine&>(EngineContext::Current()); }

    // The progress store; a memory store until the app plugs in a persistent one.
    KeyValueStore& GetStore();
    void SetStore(std::unique_ptr<KeyValueStore> store);
    // The sound clips scene files may name; empty until the app loads its list.
    AudioClips& GetAudioClips();
    // This run's audio output and haptics; a new engine starts unpaused, with haptics on.
    AudioListener& GetAudioListener();
    Haptics& GetHaptics();
    // The pointer and the touch-pad axes; the device, tests and the autoplay bot queue pointer actions here.
    Input& GetInput();

    // One frame of the headless frame time (1 / target frame rate).
    void Frame();
    // One frame that lasted `unscaledDeltaTime` seconds of real time.
    void Frame(float unscaledDeltaTime);
    void RunFrames(int count);
    // Headless frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);

private:
    void OnSceneLoaded(Scene& scene) override;

    EventSubscription selfListening_;
};

} // namespace platform
