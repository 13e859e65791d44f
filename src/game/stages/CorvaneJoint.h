// CorvaneJoint: the scissors of the cutting stage.
//
// A press grabs the scissors and starts the snipping; each drag frame they close part of the gap to
// the finger and are then held on the cutting line at its nearest point. Every cloth piece they touch
// vanishes and counts down; with at most one piece left the offcut slides away with the scissors, the
// cut-out dress piece pops and the confetti opens the level-complete panel.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>

class CorvaneJoint : public platform::Component {
public:
    platform::Handle<platform::PathComponent> connectedPath;
    platform::Handle<platform::Rigidbody> _rb;
    platform::Handle<platform::Transform> _tr;
    // Even steps of the coarse nearest-point search.
    int precision1 = 100;
    // Subdivisions of one coarse step in the fine search.
    int precision2 = 200;
    bool followPathOrientation = false;
    // Push the body along the path every drag frame.
    bool motor = false;
    int motorForce = 10;
    // The scissors on screen at the press; its depth serves every drag frame.
    glm::vec3 screenPoint{0.0f};
    // Scissors minus the pressed point, so they do not jump to the finger.
    glm::vec3 offset{0.0f};
    // Follow rate: the fraction frameCount x frame time of the gap is closed each drag frame.
    float frameCount = 0.0f;
    // Layers the pointer's ray must hit for the scissors to follow in that frame.
    int layer = 0;
    // Pieces still to cut (counted up instead in counting mode).
    int totalCount = 0;
    bool isCuttingFinish = false;
    platform::Handle<platform::GameObject> cuttingEdge;
    platform::Handle<platform::GameObject> dressBorder;
    platform::Handle<platform::GameObject> unwantedDress;
    platform::Handle<platform::GameObject> cuttedDress;
    // Snipping animation; its speed (1 or 0) switches it on and off.
    platform::Handle<platform::Animator> anim;
    // Counting mode for setting a level up: pieces add to totalCount and the cut never completes.
    bool debugCount = false;

    // The completion sequence: offcut away, dress piece pops, confetti. Runs once only.
    void OnCompeleteCutting();
    // Parameter of the path point nearest to the scissors.
    float computePosAtMinDistance() const;
    // World position of the path at parameter `pos`.
    glm::vec3 GetPositionForPos(float pos) const;
    // One drag frame's hold: on the nearest path point, with the body's velocity along the path.
    void HoldOnPath();

    static void Describe(platform::TypeBuilder<CorvaneJoint>& type);

protected:
    void Awake() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void SetSnipping(float speed);
};
