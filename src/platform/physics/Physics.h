// Physics: one scene's rigid bodies and colliders, their fixed step and the ray queries.
//
// The scene owns it (it dies with the scene's objects and is found from any of them); a body or a
// collider takes part while it is enabled on an active object. Step runs right after every FixedUpdate:
// 1. live, non-kinematic bodies move by their velocity and forces, in the order they came live;
// 2. every pair of live colliders of which at least one is a trigger is tested for overlap, and the
//    touching pairs are compared with those of the previous step;
// 3. pairs that stopped touching get OnTriggerExit, then pairs that started get OnTriggerEnter.
//
// Contact rules, those of the classic component engine the game was designed on unless said:
// - Two solid colliders report nothing, and nothing stops anything: the game needs no collision response.
// - No rigid body is needed on either side (the classic engine wants one; the game's scenes do without).
// - Colliders on the same object, or under the same rigid body, never report each other.
// - Both sides are told: every component of each collider's object gets the call with the other
//   collider, enabled or not (so a disabled behaviour can wake itself), but not a destroyed component nor
//   one on an object that is being destroyed.
// - A collider that is disabled, deactivated or destroyed while touching sends no exit; its contacts are
//   dropped. Coming back while still touching is a new enter.
// - Order: pairs in the order their colliders came live (earlier first), and in each pair the earlier
//   collider's object hears first. A contact whose collider went away during an earlier callback of the
//   same step is not reported any more.
#pragma once

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace platform {

class Rigidbody;

class Physics : public SceneModule {
public:
    // The bodies and colliders of `scene`; kept objects keep their place in it across reloads.
    static Physics& Of(Scene& scene) { return scene.Module<Physics>(); }
    static constexpr int kAllLayers = ~0;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The physics of the running engine's active scene.
    static Physics& Main();

    // Acceleration of bodies that use gravity.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Engine side: one fixed step of `dt` seconds.
    void Step(float dt);

    // The nearest collider the ray enters within `maxDistance`, among those whose object's layer is in
    // `layerMask` (bit n for layer n); triggers count unless `hitTriggers` is false. A collider that holds
    // the ray's origin is not hit. False, with `hit` untouched, when nothing is hit.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = true) const;
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = true) const;

    // The live colliders, in the order they came live.
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    // True when the last step found the two touching (and neither has gone since).
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class Rigidbody;

    struct Contact {
        Collider* first;
        Collider* second;
        std::uint64_t firstSerial;
        std::uint64_t secondSerial;
    };
    // Held while callbacks run, so a collider that goes during one stays safe to look at.
    struct Event {
        std::shared_ptr<Collider> first;
        std::shared_ptr<Collider> second;
        std::uint64_t firstSerial;
        std::uint64_t secondSerial;
        bool enter;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void MoveBodies(float dt);
    std::vector<Contact> FindContacts() const;
    std::vector<Event> Compare(const std::vector<Contact>& before, const std::vector<Contact>& now) const;
    void Dispatch(const std::vector<Event>& events);
    static bool StillCurrent(const Event& event);
    static void Tell(const Event& event, Collider& self, Collider& other);

    // Both kept in the order of coming live; a collider's serial grows with that order.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Sorted by (firstSerial, secondSerial), first < second.
    std::vector<Contact> contacts_;
    std::uint64_t nextSerial_ = 0;
};

} // namespace platform
