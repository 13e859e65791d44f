// GameObject: a node of the scene, with a transform, a tag, a layer, an active flag and components.
//
// Objects are made by their Scene (CreateObject, CreateTemplate, Instantiate) and owned by it; the game
// keeps Handle<GameObject> to them. Destroy() takes effect at the end of the frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeMatch.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
    struct PrivateKey {};

public:
    GameObject(PrivateKey, Scene& scene, std::string name, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_ && !dead_; }
    // Activating wakes components on first activation and calls OnEnable; deactivating calls OnDisable.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    // Templates are never live: they exist to be cloned.
    bool IsTemplate() const { return isTemplate_; }
    // Destroyed (at the end of a frame, or at once); handles to it read as none.
    bool IsDestroyed() const { return dead_; }
    bool IsDestroyRequested() const { return destroyRequested_ || dead_; }

    // Survive scene reloads; root objects only.
    void KeepAcrossReload();
    bool IsKeptAcrossReload() const { return keptAcrossReload_; }

    // Removes the object and its children at the end of the frame.
    void Destroy();
    // Removes the object and its children now (OnDisable and OnDestroy run before this returns).
    void DestroyImmediate();

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object and then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Clones `original` (and its children) into the original's scene.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

private:
    friend class Scene;
    friend class Lifecycle;
    void Attach(const std::shared_ptr<Component>& component, const ComponentType& type);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_;
    bool keptAcrossReload_ = false;
    bool destroyRequested_ = false;
    bool dead_ = false;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(component, ComponentType::Of<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    TypeMatch& match = TypeMatch::Of<T>();
    for (const auto& c : components_) {
        if (!c->dead_ && match.Matches(*c)) {
            return TypeMatch::Downcast<T>(*c);
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    TypeMatch& match = TypeMatch::Of<T>();
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!c->dead_ && match.Matches(*c)) {
            found.push_back(TypeMatch::Downcast<T>(*c));
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy() && !isTemplate_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform_.Children()) {
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy() && !isTemplate_) {
        return found;
    }
    for (T* c : GetComponents<T>()) {
        found.push_back(c);
    }
    for (const Transform* child : transform_.Children()) {
        for (T* c : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(c);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (T* found = t->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace platform
