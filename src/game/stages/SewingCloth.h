// SewingCloth: the cloth that the sewing animation carries through the machine.
//
// The animation on this object calls back at each corner (the steering hand moves to a grip point and
// the guide texture scrolls), at the end of each turn (the hand returns and the pedal stops) and at the
// end of the seam (the machine is told, the cloth slides away, the camera tilts and the confetti plays).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <functional>
#include <utility>
#include <vector>

class Sewing;
class SewingClutch;

class SewingCloth : public platform::Component {
public:
    // A subscriber of the end of the seam.
    using SewingComplete = std::function<void()>;

    // Subscribers with the ids that unsubscribe them, in the order they subscribed.
    std::vector<std::pair<int, SewingComplete>> _SewingComplete;
    platform::Handle<platform::GameObject> hand;
    platform::Handle<platform::Transform> movingCloth;
    std::vector<platform::Handle<platform::Transform>> pos;
    platform::Handle<SewingClutch> _SewingClutch;
    platform::Handle<Sewing> _Sewing;
    bool isRotate = false;
    float speed = 1.0f;
    platform::Handle<platform::MeshRenderer> ms;
    platform::Handle<platform::GameObject> statue;

    // Adds a subscriber of the end of the seam; the id it gives unsubscribes it.
    int Subscribe(SewingComplete subscriber);
    void Unsubscribe(int id);

    // Animation event at the start of a corner turn: the hand moves to grip point `index`.
    void AdjustHandPosition(int index);
    // Animation event at the end of a corner turn.
    void ClothRotated();
    // Animation event at the end of the seam.
    void OnSewingComplete();

    static void Describe(platform::TypeBuilder<SewingCloth>& type);

protected:
    void Start() override;

private:
    void UpdateMesh(float value);
    void RotateCamera();

    int nextSubscriberId_ = 0;
};
