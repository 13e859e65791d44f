// ComponentIndex: a scene's components by exact type, in creation order, and the lists the frame passes
// walk. Template objects' components are not in it: templates never live.
//
// It owns nothing; the objects own their components. A component that dies stays allocated until the end
// of the frame (Scene::FlushDestroyed frees it), and the scene prunes the index before that, so the plain
// pointers kept here never dangle, and walking them costs no reference counting.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeMatch.h"

#include <cstdint>
#include <vector>

namespace platform {

class ComponentIndex {
public:
    void Add(Component& component);
    // Drops the dead components from every list.
    void Prune();

    // The components whose type has an Update, or a FixedUpdate, of its own, in creation order.
    const std::vector<Component*>& Updating() const { return updating_; }
    const std::vector<Component*>& FixedUpdating() const { return fixedUpdating_; }
    // The place in creation order that the next component added takes.
    std::uint64_t NextPlace() const { return nextPlace_; }

    // The first T in creation order, or every T, that is not destroyed and, unless `includeInactive`,
    // whose object is active in the hierarchy.
    template <class T>
    T* FindFirst(bool includeInactive) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) const;
    // FindAll into `into`, whose capacity is kept: a caller that looks every frame allocates nothing.
    template <class T>
    void FindAll(std::vector<T*>& into, bool includeInactive) const;

private:
    // What the index has learnt about one T: which exact types of this scene are a T.
    struct Matching {
        std::uint64_t typesVersion = ~std::uint64_t{0};
        std::vector<std::uint32_t> exactTypes;
    };

    static bool Counts(const Component& component, bool includeInactive) {
        return !component.IsDestroyed() && (includeInactive || component.GetGameObject().ActiveInHierarchy());
    }
    // The exact types this scene has components of that are a T, by `match`.
    const std::vector<std::uint32_t>& ExactTypes(TypeMatch& match) const;
    Component* First(TypeMatch& match, bool includeInactive) const;
    // Every counting component that is a T, in creation order, into `found_`.
    void CollectAll(TypeMatch& match, bool includeInactive) const;

    // By exact type index.
    std::vector<std::vector<Component*>> byType_;
    std::vector<Component*> updating_;
    std::vector<Component*> fixedUpdating_;
    std::uint64_t nextPlace_ = 0;
    // Moves on whenever an exact type's list gets its first component, which may change what is a T here.
    std::uint64_t typesVersion_ = 0;
    // By TypeMatch index.
    mutable std::vector<Matching> matching_;
    // Scratch for FindAll, kept to spare an allocation per call.
    mutable std::vector<Component*> found_;
};

template <class T>
T* ComponentIndex::FindFirst(bool includeInactive) const {
    Component* first = First(TypeMatch::Of<T>(), includeInactive);
    return first != nullptr ? TypeMatch::Downcast<T>(*first) : nullptr;
}

template <class T>
std::vector<T*> ComponentIndex::FindAll(bool includeInactive) const {
    std::vector<T*> all;
    FindAll(all, includeInactive);
    return all;
}

template <class T>
void ComponentIndex::FindAll(std::vector<T*>& into, bool includeInactive) const {
    CollectAll(TypeMatch::Of<T>(), includeInactive);
    into.clear();
    into.reserve(found_.size());
    for (Component* component : found_) {
        into.push_back(TypeMatch::Downcast<T>(*component));
    }
}

} // namespace platform
