/*
 * Owns the scene's objects through shared pointers, in one list for live objects and one for
 * templates, and takes them from creation to release. Creation ends in MakeObject, and cloning
 * adds a handle remapping step before anything in the new tree wakes. Destruction goes in stages:
 * Bury runs the callbacks and marks a tree dead, CollectDead moves the dead to a graveyard, and
 * FlushDestroyed prunes the component index and the start queue before it frees them. That order
 * matters because both hold raw component pointers.
 */
#include "platform/core/Scene.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

Scene::Scene() = default;

Scene::~Scene() {
    // Game code may still run in OnDestroy: give it a whole scene to look at while it goes.
    Unload();
    // Unload spares the objects kept across reloads, so they are buried here. The loop walks a
    // copy because an OnDestroy may create objects and so grow the real list; objects that are
    // already dead return from Bury at once.
    for (auto& object : std::vector(objects_)) {
        Bury(*object);
    }
    objects_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
}

GameObject& Scene::MakeObject(std::string name, Transform* parent, bool isTemplate) {
    auto object = std::make_shared<GameObject>(GameObject::PrivateKey{}, *this, std::move(name), isTemplate);
    // Taken before the move below empties the shared pointer. The object lives on the heap, so the
    // reference stays good when the list reallocates.
    GameObject& ref = *object;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    if (parent != nullptr) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    // Comes after the parent link, so the object's active state is worked out with its parent
    // already in place.
    Lifecycle::RefreshActive(ref);
    return ref;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    const bool isTemplate = parent != nullptr && parent->GetGameObject().IsTemplate();
    // A refused parent does not stop the creation: the object is made without one, and the caller
    // still gets a valid reference.
    if (parent != nullptr && (&parent->GetGameObject().GetScene() != this || parent->GetGameObject().dead_)) {
        Log::Error("Can not create " + name + " under an object of another scene or a destroyed one.");
        parent = nullptr;
    }
    return MakeObject(std::move(name), parent, isTemplate);
}

GameObject& Scene::CreateTemplate(std::string name) {
    return MakeObject(std::move(name), nullptr, true);
}

// Copies depth first, an object before its children, and notes each original and its copy in the
// map. The handles are left as copied, since one may point to a part of the tree that is not
// cloned yet; Instantiate remaps them from the finished map. Copies are live objects even when the
// original is a template.
GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                             std::vector<Component*>& clones) {
    GameObject& copy = MakeObject(original.name_, parent, false);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.SetActive(original.activeSelf_);
    const Transform& from = original.transform_;
    copy.transform_.CopyLocalValues(from);
    map.Add(&original, &copy);
    for (const auto& component : original.components_) {
        if (component->dead_) {
            continue;
        }
        std::shared_ptr<Component> clone = component->Type().Clone(*component);
        // A component that can not be cloned is left out of both the copy and the map, and the
        // rest of the object is still cloned.
        if (!clone) {
            Log::Error("Can not copy " + component->TypeName() + " of " + original.name_ +
                       ": the component is not copyable.");
            continue;
        }
        copy.Attach(clone, component->Type());
        map.Add(component.get(), clone.get());
        clones.push_back(clone.get());
    }
    for (const Transform* child : from.children_) {
        if (!child->owner_->dead_) {
            CloneTree(*child->owner_, &copy.transform_, map, clones);
        }
    }
    return copy;
}

// Under a parent the original's local pose is read in the parent's space; without one the clone
// takes the original's world pose. With a local position of (0, 2, 0) and an unrotated, unscaled
// parent at (5, 0, 0), the clone stands at (5, 2, 0).
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    const Transform& from = original.transform_;
    return Instantiate(
        original, parent != nullptr ? parent->TransformPoint(from.LocalPosition()) : from.Position(),
        parent != nullptr ? parent->Rotation() * from.LocalRotation() : from.Rotation(), parent);
}

GameObject& Scene::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    if (parent != nullptr &&
        (parent->GetGameObject().IsTemplate() || &parent->GetGameObject().GetScene() != this)) {
        Log::Error("Can not place a clone of " + original.name_ +
                   " under a template or another scene's object.");
        parent = nullptr;
    }
    CloneMap map;
    std::vector<Component*> clones;
    GameObject* root = nullptr;
    {
        // Holds back waking until the names, pose and handles are final. The block ends before the
        // check below, so that check sees only suspensions from outside, such as a Build, whose
        // WakeAll then wakes this clone.
        WakeSuspension suspension(*this);
        root = &CloneTree(original, parent, map, clones);
        root->name_ += "(Clone)";
        root->transform_.SetPosition(position);
        root->transform_.SetRotation(rotation);
        for (Component* clone : clones) {
            clone->RemapHandles(map);
        }
    }
    if (!WakeSuspended()) {
        Lifecycle::WakeTree(*root);
    }
    return *root;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->dead_ && object->transform_.Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::FindPath(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    // "/Levels/Entry/LeftDoor" has lost its leading slash by now, so the root name is "Levels" and
    // "Entry/LeftDoor" goes to Transform::Find. Root names may repeat: if the rest of the path is
    // not found under one match, the search goes on to the next.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (!object->dead_ && object->transform_.Parent() == nullptr && object->name_ == rootName) {
            if (slash == std::string_view::npos) {
                return object.get();
            }
            if (Transform* found = object->transform_.Find(path.substr(slash + 1))) {
                return &found->GetGameObject();
            }
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name_ == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
    for (const auto& object : templates_) {
        if (!object->dead_ && object->transform_.Parent() == nullptr && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Register(Component& component) {
    // Components of templates stay out of the index, so neither the frame passes nor the lookups
    // by type reach them.
    if (!component.GetGameObject().IsTemplate()) {
        components_.Add(component);
    }
}

void Scene::QueueStart(Component& component) {
    startQueue_.Add(component);
}

void Scene::StartPending() {
    startQueue_.Run(components_.NextPlace());
}

// Indices, not iterators, and the count taken first: a callback may add components (they get their
// calls from the next pass on). The lists hold only types with the callback; the others' is empty.
void Scene::FixedUpdate() {
    const std::vector<Component*>& list = components_.FixedUpdating();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Lifecycle::CallFixedUpdate(*list[i]);
    }
}

void Scene::Update() {
    const std::vector<Component*>& list = components_.Updating();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Lifecycle::CallUpdate(*list[i]);
    }
}

void Scene::WakeAll() {
    // Kept objects and their components are already awake; waking them again does nothing, and any
    // component the build added to them wakes here with the rest.
    // A snapshot: an Awake may destroy objects at once.
    const auto objects = objects_;
    for (const auto& object : objects) {
        if (object->ActiveInHierarchy()) {
            // Copied like the object list, since an Awake may add components to this object or
            // destroy some while the loop runs.
            const auto components = object->components_;
            for (const auto& c : components) {
                Lifecycle::Wake(*c);
            }
        }
    }
}

void Scene::RequestDestroy(GameObject& object) {
    // The weak pointer lets the flush skip an object that was freed in the meantime. Asking twice
    // is harmless, as Bury ignores an object that is already dead.
    destroyQueue_.push_back(object.weak_from_this());
}

void Scene::RequestDestroy(Component& component) {
    componentDestroyQueue_.push_back(component.weak_from_this());
}

// The callbacks have run when this returns, but the memory stays in the graveyard until
// FlushDestroyed.
void Scene::DestroyNow(GameObject& object) {
    Bury(object);
    CollectDead();
}

void Scene::Bury(GameObject& object) {
    if (object.dead_) {
        return;
    }
    // OnDestroy may parent new objects under the dying tree: bury until nothing below is left alive.
    for (bool again = true; again;) {
        Lifecycle::Bury(object);
        again = false;
        // Looks through the whole tree, below dead nodes too, since a new object may hang under
        // one of them. One live find clears the root's dead flag and sends the tree through
        // Lifecycle::Bury again.
        std::vector<Transform*> pending(object.transform_.children_);
        while (!pending.empty()) {
            Transform* t = pending.back();
            pending.pop_back();
            if (!t->owner_->dead_) {
                again = true;
                object.dead_ = false;
                break;
            }
            pending.insert(pending.end(), t->children_.begin(), t->children_.end());
        }
    }
    object.transform_.DetachFromParent();
}

void Scene::CollectDead() {
    // One pass over each list, however many trees died: unloading a big scene stays linear.
    auto moveDead = [this](std::vector<std::shared_ptr<GameObject>>& list) {
        // Stable, because lookups promise creation order: of A, B and C with B dead, A and C stay
        // in that order and B moves to the graveyard.
        auto dead = std::stable_partition(list.begin(), list.end(), [](const auto& o) { return !o->dead_; });
        graveyard_.insert(graveyard_.end(), std::make_move_iterator(dead),
                          std::make_move_iterator(list.end()));
        list.erase(dead, list.end());
    };
    moveDead(objects_);
    moveDead(templates_);
}

void Scene::DestroyNow(Component& component) {
    if (component.dead_) {
        return;
    }
    Lifecycle::Bury(component);
    auto& owned = component.gameObject_->components_;
    // Searched for only after the burial, since an OnDestroy may change this list and spoil an
    // earlier iterator.
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        componentGraveyard_.push_back(std::move(*it));
        owned.erase(it);
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more: run until the queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each queue is moved out before it is walked, so requests made by an OnDestroy land in
        // the emptied member and are taken on the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& weak : components) {
            if (auto c = weak.lock()) {
                DestroyNow(*c);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& weak : objects) {
            if (auto o = weak.lock()) {
                Bury(*o);
            }
        }
        CollectDead();
    }
    // Whatever died this frame is in a graveyard; the index lets go of it before it is freed.
    if (!graveyard_.empty() || !componentGraveyard_.empty()) {
        components_.Prune();
        startQueue_.Prune();
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Scene::Unload() {
    modules_.ForEach([](SceneModule& module) { module.OnSceneUnload(); });
    for (auto& object : std::vector(objects_)) {
        // Only roots are tested, because Bury takes everything below them; a kept root therefore
        // keeps its whole tree.
        if (!object->dead_ && object->transform_.Parent() == nullptr && !object->keptAcrossReload_) {
            Bury(*object);
        }
    }
    for (auto& object : std::vector(templates_)) {
        if (!object->dead_ && object->transform_.Parent() == nullptr) {
            Bury(*object);
        }
    }
    CollectDead();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    // Both queues were just emptied, so this goes straight to pruning and freeing what was buried
    // above.
    FlushDestroyed();
    // OnDestroy of the unloaded objects may have started tweens or calls of their own.
    modules_.ForEach([](SceneModule& module) { module.OnSceneUnload(); });
}

} // namespace platform
