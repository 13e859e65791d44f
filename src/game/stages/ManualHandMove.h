// ManualHandMove: the measuring hand, steered with the touch pad to the customer.
//
// At the start it slides in, takes the camera with it along its entry path and shows the tutorial hand.
// Every frame the touch pad pushes and turns it, and the path then takes it back to the nearest point on
// the path, so the player in effect slides it along. A trigger tagged "Measure" ends the phase: the
// camera stops following and resets, the tape takes over, the path is hidden and the mover switches off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

class ManualHandMove : public platform::Component {
public:
    // The tag of the trigger at the customer that ends the phase.
    static constexpr std::string_view kMeasureTag = "Measure";

    platform::Handle<platform::PathComponent> connectedPath;
    platform::Handle<platform::Rigidbody> rb;
    // Coarse samples of the nearest-point search.
    int precision1 = 100;
    // Subdivisions of one coarse step in the fine search.
    int precision2 = 200;
    bool followPathOrientation = false;
    // Push the body along the path every frame.
    bool motor = false;
    int motorForce = 10;
    // The tape, enabled on arrival; held as a plain component so that any tape handle will do.
    platform::Handle<platform::Component> _MeasureHand;
    // Entry path the hand is tweened along at the start.
    std::vector<platform::Handle<platform::Transform>> path;
    bool isTutorialShown = false;
    // Units per second for a full touch pad axis. The pad's axes run to 1, so 1 crosses the shop at an
    // unhurried pace.
    float speed = 1.0f;
    // Angular velocity the smooth turning keeps between frames.
    float smoothSpeed = 0.0f;
    // Each axis is held within -speedLimit..speedLimit; 1 lets the whole pad through.
    float speedLimit = 1.0f;

    // Shows the tutorial hand bobbing over the touch pad.
    void ShowTutorialHand();
    // Parameter of the path point nearest to the hand; 0 without a path.
    float computePosAtMinDistance() const;
    // World position of the path at `pos`. Precondition: connectedPath is set.
    glm::vec3 GetPositionForPos(float pos) const;
    // One frame's path constraint: on the nearest path point, with the body's velocity along the path.
    void HoldOnPath();

    static void Describe(platform::TypeBuilder<ManualHandMove>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void MoveByInput();

    platform::Handle<platform::Rigidbody> body_;
    platform::Handle<platform::Transform> transform_;
};
