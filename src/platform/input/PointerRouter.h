// PointerRouter: frame step 1, turning the queued pointer actions into press, drag and release calls.
//
// A press goes to what lies front-most under the pointer. UI comes first: among active objects with a
// RectTransform and an enabled Image or Text that is a raycast target, in the screen-space root canvas
// with the highest sorting order, the last drawn (children after their parent, later siblings after
// earlier ones) wins; the press then belongs to the nearest of it and its parents that carries a
// Button, a TouchPad or a PressArea, else to the object hit. Only when no UI is hit does a ray from the main
// camera through the pointer look for the nearest collider (all layers, triggers included).
//
// A finger is a disc, not a point: when that ray hits nothing, rays through rings of points within a
// fingertip's radius of the pointer look on, and the collider found on the innermost ring takes the press
// (of several there, the one whose middle shows nearest the pointer). Points off the screen or over UI
// are skipped, as the finger cannot press through what is drawn in front. A ray that hits at the pointer
// always wins, so a small handle takes the press of a finger that misses it by a little without taking
// presses from anything under the finger. The radius is kFingerRadius at the reference screen, scaled
// with the screen as the shipped canvases are (half by width, half by height).
//
// Every live component of the pressed object gets OnPointerDown; then, in each later frame while the
// pointer stays down, OnDrag wherever the pointer is; and OnPointerUp at the release. A Button that took
// the press is clicked when the release is over it again. An object destroyed or deactivated meanwhile
// hears nothing more of that press.
#pragma once

#include "platform/core/EngineContext.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/PointerEvent.h"
#include "platform/input/Input.h"

#include <glm/vec2.hpp>

namespace platform {

class Scene;

class PointerRouter : public EngineModule {
public:
    // Engine side: applies the actions queued on `input` and sends the callbacks into `scene`.
    void Route(Input& input, Scene& scene);

    // The object that took the current press, or nullptr (none, gone, or the pointer is up).
    GameObject* Captured() const { return captured_.Get(); }

    // The front-most UI raycast target at a screen point, or nullptr.
    static GameObject* UiTargetAt(const Scene& scene, glm::vec2 point);
    // The object of the nearest collider on the main camera's ray through a screen point, or nullptr.
    static GameObject* ColliderObjectAt(Scene& scene, glm::vec2 point);
    // The object a press at a screen point goes to when no UI is hit: the one at the point, else the
    // nearest within a fingertip of it, or nullptr.
    static GameObject* ColliderObjectNear(Scene& scene, glm::vec2 point);

    // A fingertip's radius in pixels at the reference screen of 1080 x 1920 (a 48 px target at 540 x 960).
    static constexpr float kFingerRadius = 48.0f;
    static constexpr glm::vec2 kReferenceScreen{1080.0f, 1920.0f};
    // The fingertip's radius in pixels on the running engine's screen.
    static float FingerRadius();

private:
    using Call = void (*)(Component&, const PointerEvent&);

    void PressAt(Scene& scene, glm::vec2 point);
    void ReleaseAt(Scene& scene, glm::vec2 point);
    void Send(Call call, glm::vec2 point);
    static GameObject* FrontMostIn(GameObject& object, glm::vec2 point);
    static bool IsTargetAt(const GameObject& object, glm::vec2 point);
    // The object a UI press belongs to: the nearest of `hit` and its parents with a press control.
    static GameObject& HandlerOf(GameObject& hit);

    Handle<GameObject> captured_;
    bool capturedByUi_ = false;
    glm::vec2 lastPoint_{0.0f};
};

} // namespace platform
