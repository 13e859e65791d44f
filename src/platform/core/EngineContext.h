// EngineContext: the running engine as every module sees it: its clock, its scenes, its screen, its
// listeners, and one instance of each higher module's per-engine state (the store, the pointer queue,
// the audio output), found by type.
//
// Engine (engine/) is the context that makes those instances and runs the frame; lower modules reach
// the running one through Current() without naming it. A new context becomes current, and the one
// before it comes back when it ends. What an engine tells the outside world goes to its own listeners
// only, so two engines in one process never hear each other.
#pragma once

#include "platform/core/EventSubscription.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeSlots.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {

class EngineEvents;
class EngineEventListeners;

// Base of a module's per-engine state.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class EngineContext {
public:
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static EngineContext& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    Time& GetTime() { return time_; }
    SceneManager& GetSceneManager() { return scenes_; }
    Scene& ActiveScene() { return scenes_.ActiveScene(); }

    // `listener` hears this engine's events until the subscription goes (or the engine does).
    EventSubscription AddListener(EngineEvents& listener);
    // What is told to this goes to every listener of this engine, in the order they attached.
    EngineEvents& Events();
    // Where modules emit: the current engine's listeners, or nobody when no engine runs.
    static EngineEvents& CurrentEvents();

    // The engine's one T; every module the engine runs with is there from its construction.
    template <class T>
    T& Module() const {
        T* found = modules_.Find<T>();
        if (found == nullptr) {
            MissingModule(typeid(T).name());
        }
        return *found;
    }
    template <class T>
    T& SetModule(std::unique_ptr<T> module) {
        return modules_.Put(std::move(module));
    }

protected:
    EngineContext();
    ~EngineContext();

private:
    [[noreturn]] static void MissingModule(const char* type);
    friend class Screen;

    // First, so listeners still hear what the modules and scenes say as they go.
    std::shared_ptr<EngineEventListeners> events_;
    // Read and set through Screen, which checks the size.
    glm::ivec2 screenSize_;
    Time time_;
    SceneManager scenes_;
    TypeSlots<EngineModule> modules_;
    EngineContext* previous_;
    static inline EngineContext* current_ = nullptr;
};

} // namespace platform
