// SewingClutch: the sewing machine's foot pedal.
//
// Holding a finger on the pedal plays the cloth animation at the cloth guide's speed and the "Sewing"
// sound; lifting it stops both, except while the cloth turns at a corner. Until the first press a
// tutorial hand rises, comes down onto the pedal and dips it, over and over.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec3.hpp>

class Sewing;

class SewingClutch : public platform::Component {
public:
    int clutchLayer = 0;
    platform::Handle<Sewing> _Sewing;
    bool isPlaying = false;
    bool isStop = false;
    bool isTutorial = false;
    platform::Handle<platform::GameObject> hand;
    platform::Handle<platform::GameObject> destinationHand;
    glm::vec3 defaultHandPos{0.0f};

    // Stops the cloth, the machine and the sound; the pedal must be pressed again to go on.
    void Stop();

    static void Describe(platform::TypeBuilder<SewingClutch>& type);

protected:
    void Start() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;

private:
    void MoveHandUp();
    void MoveHandDown();
    void RotatePadelDown();
    void RotatePadelUp();
};
