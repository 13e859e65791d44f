/*
 * Advances a scene's bodies by one step, turns overlaps between colliders into enter and exit
 * calls, and answers ray queries over the same collider list. A step moves the bodies, finds the
 * contacts at the new poses, compares them with the stored ones, stores the new list and only then
 * calls game code. Serials given out as colliders are added put the contacts in order and let a
 * pending event notice that one of its colliders has left or rejoined since.
 */
#include "platform/physics/Physics.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <tuple>

namespace platform {
namespace {

bool InMask(int layer, int layerMask) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are refused first. Mask 5 (binary 101) holds layer 2, as 5 >> 2 is 1, but not layer 1, as 5
    // >> 1 is 2 with its low bit clear.
    if (layer < 0 || layer > 31) {
        return false;
    }
    return ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

} // namespace

Physics& Physics::Main() {
    return Of(EngineContext::Current().ActiveScene());
}

void Physics::Add(Collider& collider) {
    if (collider.inPhysics_) {
        return;
    }
    collider.inPhysics_ = true;
    // A returning collider gets a new, higher serial and goes to the end, so the list stays sorted
    // by serial without a sort.
    collider.serial_ = ++nextSerial_;
    colliders_.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    if (!collider.inPhysics_) {
        return;
    }
    collider.inPhysics_ = false;
    std::erase(colliders_, &collider);
    // Contacts hold raw pointers that the next step's Compare follows, so none may outlive its
    // collider's stay here. Erasing keeps the remaining contacts in serial order.
    std::erase_if(contacts_,
                  [&collider](const Contact& c) { return c.first == &collider || c.second == &collider; });
}

void Physics::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        bodies_.push_back(&body);
    }
}

void Physics::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void Physics::Step(float dt) {
    MoveBodies(dt);
    std::vector<Contact> now = FindContacts();
    const std::vector<Event> events = Compare(contacts_, now);
    // Stored before any callback runs: a collider removed during Dispatch then has its contacts
    // erased from the new list. Storing afterwards would bring those pointers back.
    contacts_ = std::move(now);
    Dispatch(events);
}

void Physics::MoveBodies(float dt) {
    // Moving calls no game code, so the list can not change under the loop.
    for (Rigidbody* body : bodies_) {
        body->Integrate(dt, gravity);
    }
}

std::vector<Physics::Contact> Physics::FindContacts() const {
    struct Entry {
        Collider* collider;
        Collider::Shape shape;
        Collider::Bounds bounds;
        const Rigidbody* body;
    };
    // Shape, bounds and body are looked up once per collider here, not again for every pair.
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        Collider::Shape shape = c->WorldShape();
        // Must come before the shape is moved into its entry.
        const Collider::Bounds bounds = Collider::ShapeBounds(shape);
        entries.push_back({c, std::move(shape), bounds, c->AttachedRigidbody()});
    }
    std::vector<Contact> found;
    // With j always after i in a serial-ordered list, the contacts come out sorted by (first,
    // second) serial, which the merge in Compare relies on.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) {
                continue;
            }
            // The null test matters: two colliders without a body would otherwise count as sharing
            // one.
            if (&a.collider->GetGameObject() == &b.collider->GetGameObject() ||
                (a.body != nullptr && a.body == b.body)) {
                continue;
            }
            if (a.bounds.Intersects(b.bounds) && Collider::ShapesOverlap(a.shape, b.shape)) {
                found.push_back({a.collider, b.collider, a.collider->serial_, b.collider->serial_});
            }
        }
    }
    return found;
}

std::vector<Physics::Event> Physics::Compare(const std::vector<Contact>& before,
                                             const std::vector<Contact>& now) const {
    auto key = [](const Contact& c) { return std::make_tuple(c.firstSerial, c.secondSerial); };
    auto event = [](const Contact& c, bool enter) {
        return Event{std::static_pointer_cast<Collider>(c.first->shared_from_this()),
                     std::static_pointer_cast<Collider>(c.second->shared_from_this()), c.firstSerial,
                     c.secondSerial, enter};
    };
    std::vector<Event> exits;
    std::vector<Event> enters;
    // Both lists are sorted by the serials: one merge finds what ended and what began.
    std::size_t i = 0;
    std::size_t j = 0;
    // With before (1,2), (1,4) and now (1,2), (2,3): the equal pairs advance both sides, (1,4) is
    // smaller than (2,3) and becomes an exit, and the leftover (2,3) becomes an enter.
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && key(before[i]) < key(now[j]))) {
            exits.push_back(event(before[i++], false));
        } else if (i == before.size() || key(now[j]) < key(before[i])) {
            enters.push_back(event(now[j++], true));
        } else {
            ++i;
            ++j;
        }
    }
    exits.insert(exits.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
    return exits;
}

void Physics::Dispatch(const std::vector<Event>& events) {
    for (const Event& event : events) {
        Tell(event, *event.first, *event.second);
        Tell(event, *event.second, *event.first);
    }
}

bool Physics::StillCurrent(const Event& event) {
    // A collider that left physics, or left and came back, no longer has this contact.
    return event.first->inPhysics_ && event.first->serial_ == event.firstSerial && event.second->inPhysics_ &&
           event.second->serial_ == event.secondSerial;
}

void Physics::Tell(const Event& event, Collider& self, Collider& other) {
    if (!StillCurrent(event)) {
        return;
    }
    // A copy: a callback may add or remove components of this object.
    const auto components = self.GetGameObject().Components();
    for (const auto& component : components) {
        // Checked again for each component, because the callback just made may have removed either
        // collider.
        if (!StillCurrent(event)) {
            return;
        }
        if (event.enter) {
            Lifecycle::CallTriggerEnter(*component, other);
        } else {
            Lifecycle::CallTriggerExit(*component, other);
        }
    }
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool hitTriggers) const {
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      bool hitTriggers) const {
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is refused along with a zero direction and a
    // negative distance; an infinite distance passes.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    const Ray unit{ray.origin, ray.direction / length};
    Collider* nearest = nullptr;
    // Starting at the limit makes a hit exactly at maxDistance not strictly nearer, so the null
    // test on nearest below is what accepts it as the first hit.
    float nearestDistance = maxDistance;
    for (Collider* c : colliders_) {
        if ((c->isTrigger && !hitTriggers) || !InMask(c->GetGameObject().Layer(), layerMask)) {
            continue;
        }
        const std::optional<float> distance = Collider::RayEntry(c->WorldShape(), unit);
        // Strictly nearer: of two at the same distance, the one that came live first wins.
        if (distance && *distance <= maxDistance && (nearest == nullptr || *distance < nearestDistance)) {
            nearest = c;
            nearestDistance = *distance;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    hit.collider = nearest;
    hit.distance = nearestDistance;
    hit.point = unit.GetPoint(nearestDistance);
    return true;
}

bool Physics::AreTouching(const Collider& a, const Collider& b) const {
    // Contacts are stored with the earlier collider first, but callers may pass the two either way
    // round.
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        return (c.first == &a && c.second == &b) || (c.first == &b && c.second == &a);
    });
}

} // namespace platform
