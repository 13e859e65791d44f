// EngineContext: the running engine as every module sees it: its clock, its scenes, and one instance
// of each higher module's per-engine state (the store, the pointer queue, the audio output), found by
// type.
//
// Engine (engine/) is the context that makes those instances and runs the frame; lower modules reach
// the running one through Current() without naming it. A new context becomes current, and the one
// before it comes back when it ends.
#pragma once

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeSlots.h"

#include <memory>
#include <string>

namespace platform {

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

    Time time_;
    SceneManager scenes_;
    TypeSlots<EngineModule> modules_;
    EngineContext* previous_;
    static inline EngineContext* current_ = nullptr;
};

} // namespace platform
