// Component: the base of every behaviour attached to a scene object.
//
// The engine calls the callbacks below in the order that Lifecycle.cpp and Engine.cpp (the frame) give;
// every callback is optional. A component is created only through GameObject::AddComponent, which also
// records how to copy it for templates.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/PointerEvent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class GameObject;
class Transform;
class Collider;
class CloneMap;
class ComponentType;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    // Disabling calls OnDisable, re-enabling OnEnable (when the object is active in the hierarchy).
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy: the component gets its per-frame calls.
    bool IsActiveAndEnabled() const { return live_ && !dead_; }
    // Removes the component at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return dead_; }

    template <class T>
    T* GetComponent() const;
    // Its exact type's record.
    const ComponentType& Type() const { return *type_; }

    // The type's registered name ("TARSEL.ItemManager"), else its demangled C++ name.
    virtual std::string TypeName() const;
    // Points handle fields at the clone's own objects after a tree was cloned. Registered fields are
    // remapped here; override (and call this) for references the registry does not know.
    virtual void RemapHandles(const CloneMap& map);

protected:
    Component() = default;
    // Copies the designer's state only; the copy starts its own life (a copied enable_shared_from_this
    // belongs to no owner yet).
    Component(const Component& other)
        : std::enable_shared_from_this<Component>(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;
    friend class ComponentIndex;
    friend class StartQueue;
    friend class TypeMatch;
    template <class T>
    friend class ComponentPass;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    // type_->Index(), kept here for the lookups' inner loops.
    std::uint32_t typeIndex_ = 0;
    // Its place in the scene's creation order, given by the scene's ComponentIndex.
    std::uint64_t place_ = 0;
    // In the scene's StartQueue.
    bool waitingForStart_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable delivered and OnDisable not yet.
    bool live_ = false;
    bool destroyRequested_ = false;
    bool dead_ = false;
};

} // namespace platform
