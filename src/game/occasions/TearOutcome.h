// TearOutcome: the steps the tear outcome of every occasion scene shares. The camera rig closes in on
// the scene's own close-up point and later pulls back to the one wide shot all scenes use, and the
// cloth tears with an elastic overshoot into the scene's cloth handler.
#pragma once

#include "platform/animation/SkinnedMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <functional>
#include <glm/vec3.hpp>

class TearOutcome {
public:
    // The same world point in every occasion scene.
    static constexpr glm::vec3 kWideShot{117.9f, 5.19f, 181.4f};

    // Moves the camera rig to `closeUp` over 1 s and calls `onCloseUp` on arrival; from now, after
    // `wideShotDelay`, moves it to the wide shot over 1 s and calls `onWideShot` (when given) on arrival.
    static void MoveCamera(glm::vec3 closeUp, std::function<void()> onCloseUp, float wideShotDelay,
                           std::function<void()> onWideShot = {});
    // Plays the tearing sound and tweens 0 to 100 over 0.5 s, on `owner`, into `updateCloth`.
    static void Tear(platform::GameObject& owner, std::function<void(float)> updateCloth);
    // Pulls the three cloth meshes into their tight shape (blend shape 1) over `seconds`, on `owner`, so
    // an outfit made too tight shows it before it tears.
    static void Strain(platform::GameObject& owner, const platform::Handle<platform::SkinnedMesh>& left,
                       const platform::Handle<platform::SkinnedMesh>& right,
                       const platform::Handle<platform::SkinnedMesh>& body, float seconds);
    // Sets the torn shape (blend shape 0) of the three cloth meshes; `body` takes `bodyShare` of it.
    static void SetCloth(const platform::Handle<platform::SkinnedMesh>& left,
                         const platform::Handle<platform::SkinnedMesh>& right,
                         const platform::Handle<platform::SkinnedMesh>& body, float value,
                         float bodyShare = 1.0f);
};
