// Engine: the running game's clock, scenes and frame.
//
// One engine runs at a time; the game reaches it through Engine::Current() (Time::Main(),
// SceneManager::Main() and the tween and delayed-call builders do). The frame order lives in
// Engine.cpp and nowhere else.
#pragma once

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <memory>

namespace platform {

class AudioClips;
class AudioListener;
class Haptics;
class Input;
class KeyValueStore;
class PointerRouter;

class Engine {
public:
    explicit Engine(std::uint32_t randomSeed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    Time& GetTime() { return time_; }
    SceneManager& GetSceneManager() { return scenes_; }
    Scene& ActiveScene() { return scenes_.ActiveScene(); }
    // The progress store; a memory store until the app plugs in a persistent one.
    KeyValueStore& GetStore() { return *store_; }
    void SetStore(std::unique_ptr<KeyValueStore> store);
    // The sound clips scene files may name; empty until the app loads its list.
    AudioClips& GetAudioClips() { return *audioClips_; }
    // This run's audio output and haptics; a new engine starts unpaused, with haptics on.
    AudioListener& GetAudioListener() { return *audioListener_; }
    Haptics& GetHaptics() { return *haptics_; }
    // The pointer and the touch-pad axes; the device, tests and the autoplay bot queue pointer actions here.
    Input& GetInput() { return *input_; }

    // One frame of the headless frame time (1 / target frame rate).
    void Frame();
    // One frame that lasted `unscaledDeltaTime` seconds of real time.
    void Frame(float unscaledDeltaTime);
    void RunFrames(int count);
    // Headless frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);

private:
    Time time_;
    SceneManager scenes_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<AudioClips> audioClips_;
    std::unique_ptr<AudioListener> audioListener_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PointerRouter> pointerRouter_;
    Engine* previous_;
    static inline Engine* current_ = nullptr;
};

} // namespace platform
