// Scene: owns the live objects, the templates, and the per-scene state of the modules above (its tweens,
// delayed calls and physics world).
//
// Changes to the tree during a frame are safe: destruction is queued and applied by FlushDestroyed at
// the end of the frame; objects created during a pass get their first Update in the next frame.
// Lookups by type and the frame passes go through the scene's ComponentIndex, and Start passes through
// its StartQueue, so each touches only the components it is about.
#pragma once

#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartQueue.h"
#include "platform/core/TypeSlots.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Base of a module's per-scene state.
class SceneModule {
public:
    virtual ~SceneModule() = default;
    // The scene unloads (its objects but the kept ones are going): drop what belongs to it.
    virtual void OnSceneUnload() {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A new active object at the origin, under `parent` when given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateObject(std::string name, GameObject& parent) {
        return CreateObject(std::move(name), &parent.GetTransform());
    }
    // A new template root; objects created under it are template objects too.
    GameObject& CreateTemplate(std::string name);
    // Clones `original` and its children, components and their designer state; handles that pointed
    // inside the original tree point inside the clone. The clone's root is named "<name>(Clone)".
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);

    std::vector<GameObject*> RootObjects() const;
    // An object by its path from the scene root ("/Levels/Entry/LeftDoor"), inactive ones included.
    GameObject* FindPath(std::string_view path) const;
    // The first active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindTemplate(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into `into` (its capacity kept), for lookups made every frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& into, bool includeInactive = false) const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // The scene's one T, made on first use (TweenRunner::Of, Physics::Of and the like ask for it).
    template <class T>
    T& Module() {
        return modules_.GetOrCreate<T>();
    }

    // While a scene loads or a tree is cloned, new components wait to wake until the batch is complete.
    bool WakeSuspended() const { return wakeSuspended_ > 0; }
    class WakeSuspension {
    public:
        explicit WakeSuspension(Scene& scene) : scene_(scene) { ++scene_.wakeSuspended_; }
        ~WakeSuspension() { --scene_.wakeSuspended_; }
        WakeSuspension(const WakeSuspension&) = delete;
        WakeSuspension& operator=(const WakeSuspension&) = delete;

    private:
        Scene& scene_;
    };

    // Engine side: the frame passes, in creation order.
    void StartPending();
    void FixedUpdate();
    void Update();
    // Engine side: destroys what was destroyed during the frame and frees what died.
    void FlushDestroyed();
    // Engine side: builds the scene with `builder` and wakes what it made.
    template <class Builder>
    void Build(Builder&& builder);
    // Engine side: destroys every object not kept across reloads, every template, tween and delayed call.
    void Unload();

    // Called by GameObject, Component and Lifecycle.
    void Register(Component& component);
    // `component` became live and has not started.
    void QueueStart(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);

private:
    GameObject& MakeObject(std::string name, Transform* parent, bool isTemplate);
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                          std::vector<Component*>& clones);
    void DestroyNow(Component& component);
    // OnDisable and OnDestroy for the tree, detached and marked dead; CollectDead frees the dead.
    void Bury(GameObject& object);
    void CollectDead();
    void WakeAll();

    std::string name_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<GameObject>> templates_;
    ComponentIndex components_;
    StartQueue startQueue_;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
    // Dead objects and components stay allocated until the end of the frame, so code that is running
    // on them when they die finishes safely.
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::shared_ptr<Component>> componentGraveyard_;
    TypeSlots<SceneModule> modules_;
    int wakeSuspended_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    return components_.FindFirst<T>(includeInactive);
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    return components_.FindAll<T>(includeInactive);
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& into, bool includeInactive) const {
    components_.FindAll<T>(into, includeInactive);
}

template <class Builder>
void Scene::Build(Builder&& builder) {
    {
        WakeSuspension suspension(*this);
        builder(*this);
    }
    WakeAll();
}

} // namespace platform
