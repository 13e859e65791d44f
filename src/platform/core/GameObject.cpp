/*
 * Implements a game object's activation, destruction and component attachment, mostly by recording
 * state and handing the work to its Scene and to Lifecycle. It also holds the lookups from
 * originals to their clones, and the helpers in `detail` that give objects, components and
 * transforms the same sharing, liveness and clone-mapping calls. A transform has no separate
 * record in these: each helper goes through the object that contains it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(PrivateKey, Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate), transform_(*this) {}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dead_) {
        return;
    }
    // Set before the refresh, which is given only the object and so has to find the new value
    // there.
    activeSelf_ = active;
    Lifecycle::RefreshActive(*this);
}

void GameObject::KeepAcrossReload() {
    if (transform_.Parent() != nullptr) {
        Log::Warning("KeepAcrossReload only works for root objects: " + name_ + " has a parent.");
        return;
    }
    keptAcrossReload_ = true;
}

void GameObject::Destroy() {
    if (dead_ || destroyRequested_) {
        return;
    }
    // Marked before the scene is told, so a repeated Destroy, even one made during the request,
    // asks no second time.
    destroyRequested_ = true;
    scene_->RequestDestroy(*this);
}

void GameObject::DestroyImmediate() {
    scene_->DestroyNow(*this);
}

void GameObject::Attach(const std::shared_ptr<Component>& component, const ComponentType& type) {
    // Object and type are filled in before anything else sees the component: ComponentIndex::Add,
    // for one, reads the type to choose a list. Wake comes last, when the component is already in
    // the object's list and registered with the scene.
    component->gameObject_ = this;
    component->type_ = &type;
    component->typeIndex_ = type.Index();
    components_.push_back(component);
    scene_->Register(*component);
    Lifecycle::Wake(*component);
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    // The original's own scene makes the copy, whatever scene `parent` is in.
    return original.GetScene().Instantiate(original, parent);
}

// Null means the map holds no clone for this original; the MapClone helpers pass that null on to
// their caller.
GameObject* CloneMap::Find(const GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::Find(const Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? nullptr : it->second;
}

namespace detail {

std::shared_ptr<GameObject> SharedOf(GameObject& object) {
    return object.shared_from_this();
}
std::shared_ptr<Component> SharedOf(Component& component) {
    return component.shared_from_this();
}
std::shared_ptr<Transform> SharedOf(Transform& transform) {
    // The transform lives inside its object: share the object's ownership.
    return {transform.GetGameObject().shared_from_this(), &transform};
}
bool IsAlive(const GameObject& object) {
    return !object.IsDestroyed();
}
bool IsAlive(const Component& component) {
    return !component.IsDestroyed();
}
bool IsAlive(const Transform& transform) {
    return !transform.GetGameObject().IsDestroyed();
}
GameObject* MapClone(const CloneMap& map, GameObject* original) {
    return map.Find(original);
}
Component* MapClone(const CloneMap& map, Component* original) {
    return map.Find(original);
}
// The map is keyed by objects and components, so a transform is translated through its object:
// find the object's clone, then take that clone's transform.
Transform* MapClone(const CloneMap& map, Transform* original) {
    GameObject* clone = map.Find(&original->GetGameObject());
    return clone != nullptr ? &clone->GetTransform() : nullptr;
}
void ThrowMissingReference() {
    throw MissingReferenceError("The object of this reference has been destroyed or was never set.");
}

} // namespace detail

} // namespace platform
