// Lifecycle: when a component is woken, enabled, started, disabled and destroyed.
//
// The one place that decides it:
// - On an active object a component gets Awake, then OnEnable (when enabled), as soon as it exists,
//   except while its scene is loading or a tree is being cloned: then every component of the batch
//   wakes, in creation order, once the batch is complete, so all Awake calls come before any Start.
// - A component on an inactive object wakes when the object first becomes active in the hierarchy.
// - Start runs once, just before the component's first FixedUpdate or Update, while it is enabled and
//   its object active.
// - Once Destroy() is called on a component or its object, it gets no more Start, FixedUpdate or Update,
//   and nothing on it wakes; it goes at the end of the frame.
// - Disabling the component or deactivating its object calls OnDisable; destroying calls OnDisable (when
//   enabled) and then OnDestroy (when it was ever awake).
// - Trigger contacts reach every awake component, enabled or not, until Destroy() is called on it or on
//   its object.
// - Pointer presses, drags and releases reach only components that get frame calls and have started.
// Every callback runs inside Guard: an exception thrown by game code is logged as an error and the
// frame goes on.
#pragma once

#include "platform/core/Log.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace platform {

class Collider;
class Component;
class GameObject;
struct PointerEvent;

class Lifecycle {
public:
    // The component whose callback is running now, or nullptr (engine code, tests).
    static Component* Running() { return running_; }

    // Runs `callback` as work of `component`: marks it running and logs what it throws.
    template <class F>
    static void Guard(Component& component, std::string_view what, F&& callback);

    // The same for work that belongs to no component (engine code, tests): logs what it throws.
    template <class F>
    static void GuardUnowned(std::string_view what, F&& callback);

    static void Wake(Component& component);
    static void Sleep(Component& component);
    // Wakes every component of `root`'s tree that is active in the hierarchy, parents first.
    static void WakeTree(GameObject& root);
    // Recomputes whether `object` and its children are active in the hierarchy and calls the callbacks.
    static void RefreshActive(GameObject& object);
    static void StartIfDue(Component& component);
    // The component would get Update now: live, started, and not on its way out. Engine-driven passes
    // (animators, particles...) step only such components.
    static bool GetsUpdate(const Component& component);
    static void CallUpdate(Component& component);
    static void CallFixedUpdate(Component& component);
    // OnTriggerEnter / OnTriggerExit with the other collider, for Physics.
    static void CallTriggerEnter(Component& component, Collider& other);
    static void CallTriggerExit(Component& component, Collider& other);
    // OnPointerDown / OnDrag / OnPointerUp, for the PointerRouter.
    static void CallPointerDown(Component& component, const PointerEvent& event);
    static void CallDrag(Component& component, const PointerEvent& event);
    static void CallPointerUp(Component& component, const PointerEvent& event);
    // OnDisable and OnDestroy of every component of the tree, then marks it all dead.
    static void Bury(GameObject& root);
    static void Bury(Component& component);

private:
    static void Propagate(GameObject& object, bool parentActive);
    static bool GetsFrameCalls(const Component& component);
    static bool HearsContacts(const Component& component);
    static bool HearsPointer(const Component& component);
    static void LogException(Component& component, std::string_view what, std::string_view message);
    static inline Component* running_ = nullptr;
};

template <class F>
void Lifecycle::Guard(Component& component, std::string_view what, F&& callback) {
    Component* previous = running_;
    running_ = &component;
    try {
        callback();
    } catch (const std::bad_alloc&) {
        // Out of memory is no fault of the component's, and the run can not go on: the program says so.
        running_ = previous;
        throw;
    } catch (const std::exception& e) {
        LogException(component, what, e.what());
    } catch (...) {
        LogException(component, what, "unknown exception");
    }
    running_ = previous;
}

template <class F>
void Lifecycle::GuardUnowned(std::string_view what, F&& callback) {
    Component* previous = running_;
    running_ = nullptr;
    try {
        callback();
    } catch (const std::bad_alloc&) {
        running_ = previous;
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown exception");
    }
    running_ = previous;
}

} // namespace platform
