// MainCamera: the camera rig, the object that carries the game's camera as its first child.
//
// The game manager places it at each stage's pose; the rig itself follows the measuring hand on every
// physics step, blurs the background behind the customer's speech, plays the confetti burst that ends
// every stage and opens the level-complete panel, and returns to the measuring pose.
#pragma once

#include "game/core/Singleton.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

#include <glm/vec3.hpp>
#include <vector>

class MainCamera : public Singleton<MainCamera> {
public:
    // While true the rig follows `hand` on every physics step.
    static inline bool isFollow = false;

    glm::vec3 offset{0.0f};
    platform::Handle<platform::ParticleEffect> confetti;
    platform::Handle<platform::BlurEffect> blurSettings;
    platform::Handle<platform::GameObject> hand;
    float angleX = 0.0f;
    float angleY = 0.0f;
    platform::Handle<platform::Camera> entryPLayerCamera;
    std::vector<platform::Handle<platform::GameObject>> table;
    platform::Handle<platform::BlurSource> blurSource;

    // The camera carried by the rig's first child, or nullptr when the scene gives none.
    platform::Camera* RigCamera() const;
    // Switches the blur source on or off (on only at the entry stage).
    void SetBlurSource(bool on);

    // Confetti and its sound after `time` s, the level-complete panel a second later.
    void PlayConfetti(float time);
    // Ends the confetti and hides the level-complete panel.
    void StopConfetti();
    // Blurs (strength 0 to 3) or unblurs the background over 0.5 s.
    void BlurCamera(bool isBlur);
    // Back to the measuring pose over 1 s.
    void ResetCam();

    static void Describe(platform::TypeBuilder<MainCamera>& type);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void UpdateBlur(float value);
};
