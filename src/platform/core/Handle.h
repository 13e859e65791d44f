// Handle: a weak reference to a scene object, one of its components or its transform.
//
// A handle reads as none once its target is destroyed, so a component can keep references to objects
// that the scene may take away. Dereferencing a handle that reads as none throws MissingReferenceError,
// which the engine catches around every callback and logs, as a classic engine does.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace platform {

class GameObject;
class Component;
class Transform;
class CloneMap;

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::shared_ptr<GameObject> SharedOf(GameObject& object);
std::shared_ptr<Component> SharedOf(Component& component);
std::shared_ptr<Transform> SharedOf(Transform& transform);
bool IsAlive(const GameObject& object);
bool IsAlive(const Component& component);
bool IsAlive(const Transform& transform);
GameObject* MapClone(const CloneMap& map, GameObject* original);
Component* MapClone(const CloneMap& map, Component* original);
Transform* MapClone(const CloneMap& map, Transform* original);
[[noreturn]] void ThrowMissingReference();
} // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            ref_ = Share(*target);
        }
    }
    Handle(T& target) : ref_(Share(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The target, or nullptr once it is destroyed (or was never set).
    T* Get() const {
        auto shared = ref_.lock();
        if (!shared || !detail::IsAlive(*shared)) {
            return nullptr;
        }
        return shared.get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (target == nullptr) {
            detail::ThrowMissingReference();
        }
        return *target;
    }
    void Reset() { ref_.reset(); }

    // Points the handle at the clone of its target when the target was part of a cloned tree.
    void Remap(const CloneMap& map) {
        T* target = Get();
        if (target == nullptr) {
            return;
        }
        T* mapped = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            mapped = static_cast<T*>(detail::MapClone(map, static_cast<Component*>(target)));
        } else {
            mapped = detail::MapClone(map, target);
        }
        if (mapped != nullptr) {
            *this = Handle(mapped);
        }
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static std::weak_ptr<T> Share(T& target) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            return std::static_pointer_cast<T>(detail::SharedOf(static_cast<Component&>(target)));
        } else {
            return detail::SharedOf(target);
        }
    }

    std::weak_ptr<T> ref_;
};

// The target of a pointer or a handle, or MissingReferenceError when there is none: for code that works
// on lists of either and, like the game, does not check for presence.
template <class T>
T& Require(T* target) {
    if (target == nullptr) {
        detail::ThrowMissingReference();
    }
    return *target;
}
template <class T>
T& Require(const Handle<T>& target) {
    return *target;
}

} // namespace platform
