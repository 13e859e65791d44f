// MainCamera: the camera rig, the object that carries the game's camera as its first child.
//
// The game manager places it at each stage's pose, sets its camera's background and switches the blur
// source; following the hand, the blur itself and the confetti come with the stages that use them.
#pragma once

#include "game/core/Singleton.h"
#include "platform/BlurEffect.h"
#include "platform/Camera.h"
#include "platform/ParticleEffect.h"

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

    static void Describe(platform::TypeBuilder<MainCamera>& type);
};
