// TweenState: the data of one tween and how one step of time moves it.
//
// The scene's TweenRunner owns every state and advances it once a frame; Tween handles only point at it.
// A state captures its start when its delay is over, shows the property at each step, and on its last
// step applies the exact end value before its completion handler runs.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/physics/PathCurve.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Component;
class GameObject;

// What a tween writes.
enum class TweenProperty {
    WorldPosition,
    LocalPosition,
    WorldRotation,
    LocalRotation,
    LocalScale,
    Number,
    Colour
};

// How the written value moves from its start.
enum class TweenMotion { To, Path, RotateBy, Shake, Punch };

struct TweenState {
    // A tween of `target`, made now; it belongs to the component whose callback is running, if any.
    TweenState(GameObject& target, TweenProperty property, TweenMotion motion, glm::vec4 end, float duration);

    // Counts `deltaTime` (game or unscaled, as the tween asks) and shows the tween at its new time.
    void Advance(double deltaTime);
    bool IsTargetOf(const GameObject& object) const { return target.Get() == &object; }
    bool IsVector() const { return property != TweenProperty::Number && property != TweenProperty::Colour; }
    bool IsRotation() const {
        return property == TweenProperty::WorldRotation || property == TweenProperty::LocalRotation;
    }
    bool HasDistance() const { return motion != TweenMotion::Shake && motion != TweenMotion::Punch; }

    // What and where.
    Handle<GameObject> target;
    std::weak_ptr<Component> owner;
    bool owned = false;
    TweenProperty property;
    TweenMotion motion;
    // The end value (To), the amount (Shake, Punch) or the turns (RotateBy); Euler degrees for rotations.
    glm::vec4 end;
    std::vector<glm::vec3> pathPoints;
    Space space = Space::Self;

    // Options.
    std::optional<glm::vec4> from;
    platform::Ease ease = platform::Ease::Linear;
    double delay = 0.0;
    double duration = 1.0;
    // Units (or degrees) per second; 0 means the duration is given.
    float speed = 0.0f;
    LoopType loop = LoopType::None;
    // Runs in all; -1 forever.
    int cycles = 1;
    unsigned axes = static_cast<unsigned>(Axis::All);
    bool unscaled = false;
    std::function<void(float)> onNumber;
    std::function<void(Color)> onColour;
    std::function<void()> onComplete;

    // Progress.
    double elapsed = 0.0;
    bool started = false;
    bool finished = false;
    // The frame the tween was made in: it first advances in the frame after, so its time counts from the
    // end of the frame that made it.
    long bornFrame = 0;

private:
    void Begin(GameObject& object);
    // The value the tween starts from (Euler angles for a rotation, whose quaternion it keeps too).
    glm::vec3 StartOf(const Transform& transform);
    // The change the tween makes over one run, from where it starts.
    void SetDelta(glm::vec3 current);
    double Distance() const;
    // `progress` is the share of the current run that has passed (0..1).
    void ShowAt(GameObject& object, const std::shared_ptr<Component>& ownerLock, float progress,
                bool backward);
    void ShowEnd(GameObject& object, const std::shared_ptr<Component>& ownerLock, bool backAtStart);
    void ApplyVector(GameObject& object, glm::vec3 value) const;
    void ApplyRotation(GameObject& object, glm::quat rotation) const;
    glm::vec3 Mask() const;
    void DeliverUpdate(const std::shared_ptr<Component>& ownerLock, glm::vec4 value);
    void Complete(GameObject& object, const std::shared_ptr<Component>& ownerLock, bool backAtStart);
    template <class F>
    void RunHandler(const std::shared_ptr<Component>& ownerLock, F&& handler);

    // Captured when the tween starts.
    glm::vec4 startValue{0.0f};
    glm::vec4 delta{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<PathCurve> curve;
};

} // namespace platform
