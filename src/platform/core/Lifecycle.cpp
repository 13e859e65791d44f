/*
 * Drives components through their callbacks by testing and setting flags on the component and its
 * object. An activity change flows from RefreshActive through Propagate down the tree, waking or
 * putting to sleep the components it reaches. Waking queues a component that has not started, and
 * the frame, contact and pointer calls test the flags again on delivery. Game code may re-enter
 * these functions from inside a callback, so a flag is set before the callback it guards, except
 * that death is marked after OnDestroy.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

void Lifecycle::LogException(Component& component, std::string_view what, std::string_view message) {
    Log::Error(component.TypeName() + "." + std::string(what) + ": " + std::string(message));
}

void Lifecycle::Wake(Component& c) {
    GameObject& object = *c.gameObject_;
    // Nothing on an object that is going away starts its life (a duplicate singleton's object, say).
    if (c.dead_ || c.destroyRequested_ || object.IsDestroyRequested() || !object.ActiveInHierarchy() ||
        object.GetScene().WakeSuspended()) {
        return;
    }
    if (!c.awoken_) {
        // Set before the call, so an Awake that deactivates and reactivates its own object
        // re-enters Wake without running Awake twice.
        c.awoken_ = true;
        Guard(c, "Awake", [&c] { c.Awake(); });
    }
    // Awake may have disabled the component, deactivated the object or destroyed either.
    if (c.enabled_ && !c.live_ && !c.dead_ && !c.destroyRequested_ && !object.IsDestroyRequested() &&
        object.ActiveInHierarchy()) {
        // Set first, so a Sleep from inside OnEnable finds the component live and delivers the
        // matching OnDisable.
        c.live_ = true;
        // A component disabled before its start and then enabled again gets here twice; started_
        // makes StartIfDue ignore a second entry.
        if (!c.started_) {
            object.GetScene().QueueStart(c);
        }
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void Lifecycle::Sleep(Component& c) {
    if (c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Lifecycle::WakeTree(GameObject& root) {
    if (root.dead_ || !root.ActiveInHierarchy()) {
        return;
    }
    // Walks a copy, because a callback may add components and so reallocate the object's own
    // vector.
    const auto components = root.components_;
    for (const auto& c : components) {
        Wake(*c);
    }
    const auto children = root.transform_.Children();
    for (Transform* child : children) {
        WakeTree(child->GetGameObject());
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_.Parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    Propagate(object, parent == nullptr || parent->GetGameObject().activeInHierarchy_);
}

void Lifecycle::Propagate(GameObject& object, bool parentActive) {
    const bool active = object.activeSelf_ && parentActive && !object.isTemplate_ && !object.dead_;
    // Children take only this flag from above, so when it stays the same the walk stops here and
    // the subtree gets no callbacks.
    if (active == object.activeInHierarchy_) {
        return;
    }
    // Must change before the loop: Wake refuses a component whose object is not yet active in the
    // hierarchy.
    object.activeInHierarchy_ = active;
    const auto components = object.components_;
    for (const auto& c : components) {
        // A callback may have flipped the object again; the inner call has done the work then.
        if (object.activeInHierarchy_ != active) {
            return;
        }
        if (active) {
            Wake(*c);
        } else {
            Sleep(*c);
        }
    }
    const auto children = object.transform_.Children();
    for (Transform* child : children) {
        // Reads the flag again instead of passing `active`, since the last component's callback
        // may have flipped it.
        Propagate(child->GetGameObject(), object.activeInHierarchy_);
    }
}

bool Lifecycle::GetsFrameCalls(const Component& c) {
    return c.live_ && !c.dead_ && !c.destroyRequested_ && !c.gameObject_->IsDestroyRequested();
}

void Lifecycle::StartIfDue(Component& c) {
    if (GetsFrameCalls(c) && !c.started_) {
        // Set before the call, so a Start that throws is logged once and not tried again.
        c.started_ = true;
        Guard(c, "Start", [&c] { c.Start(); });
    }
}

bool Lifecycle::GetsUpdate(const Component& c) {
    return GetsFrameCalls(c) && c.started_;
}

void Lifecycle::CallUpdate(Component& c) {
    if (GetsUpdate(c)) {
        Guard(c, "Update", [&c] { c.Update(); });
    }
}

void Lifecycle::CallFixedUpdate(Component& c) {
    if (GetsFrameCalls(c) && c.started_) {
        Guard(c, "FixedUpdate", [&c] { c.FixedUpdate(); });
    }
}

bool Lifecycle::HearsContacts(const Component& c) {
    // dead_ first: the object of a dead component may be gone.
    return !c.dead_ && c.awoken_ && !c.destroyRequested_ && !c.gameObject_->IsDestroyRequested();
}

void Lifecycle::CallTriggerEnter(Component& c, Collider& other) {
    if (HearsContacts(c)) {
        Guard(c, "OnTriggerEnter", [&c, &other] { c.OnTriggerEnter(other); });
    }
}

void Lifecycle::CallTriggerExit(Component& c, Collider& other) {
    if (HearsContacts(c)) {
        Guard(c, "OnTriggerExit", [&c, &other] { c.OnTriggerExit(other); });
    }
}

bool Lifecycle::HearsPointer(const Component& c) {
    return GetsFrameCalls(c) && c.started_;
}

void Lifecycle::CallPointerDown(Component& c, const PointerEvent& event) {
    if (HearsPointer(c)) {
        Guard(c, "OnPointerDown", [&c, &event] { c.OnPointerDown(event); });
    }
}

void Lifecycle::CallDrag(Component& c, const PointerEvent& event) {
    if (HearsPointer(c)) {
        Guard(c, "OnDrag", [&c, &event] { c.OnDrag(event); });
    }
}

void Lifecycle::CallPointerUp(Component& c, const PointerEvent& event) {
    if (HearsPointer(c)) {
        Guard(c, "OnPointerUp", [&c, &event] { c.OnPointerUp(event); });
    }
}

void Lifecycle::Bury(Component& c) {
    if (c.dead_) {
        return;
    }
    Sleep(c);
    if (c.awoken_) {
        Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    // Marked last, so GetComponent on the object still finds the component during its OnDisable
    // and OnDestroy.
    c.dead_ = true;
}

void Lifecycle::Bury(GameObject& root) {
    if (root.dead_) {
        return;
    }
    std::vector<GameObject*> tree;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        tree.push_back(object);
        const auto& children = object->transform_.Children();
        // Pushed in reverse so the first child is popped first. For a root with children A and B,
        // where A has child C, the order is root, A, C, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(&(*it)->GetGameObject());
        }
    }
    // The whole tree is put to sleep before the first OnDestroy, so each OnDisable here runs
    // before this call has marked anything dead.
    for (GameObject* object : tree) {
        const auto components = object->components_;
        for (const auto& c : components) {
            Sleep(*c);
        }
    }
    for (GameObject* object : tree) {
        const auto components = object->components_;
        for (const auto& c : components) {
            // A component that never woke gets no OnDestroy; it is only marked dead.
            if (c->awoken_ && !c->dead_) {
                Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
            }
            c->dead_ = true;
        }
        object->dead_ = true;
        object->activeInHierarchy_ = false;
    }
}

} // namespace platform
