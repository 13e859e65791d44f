// Tween: animate one property of an object, or a free value, over time.
//
//   Tween::ScaleTo(panel, {1, 1, 1}, 0.5f).Ease(Ease::OutBack).OnComplete([this] { AnimatePanel(); });
//   Tween::Value(gameObject, colors::kClear, colors::kBlack, 0.35f, [this](Color c) { UpdateFade(c); });
//
// A tween runs from the property's value when it starts (after its delay), or from a given start, to an
// end value over a duration (1 s unless given) or at a speed, shaped by an ease (linear unless given),
// optionally looping. It belongs to its target object: StopAll(target) cancels it, and it ends silently
// when the target is destroyed or the scene reloads. Made from a component's callback, it also ends
// when that component is destroyed, so its handlers never run on a dead component.
// Tweens advance in game time unless Unscaled(); they keep running while their target is inactive.
// A tween made during a frame first advances in that frame's tween step (or the next frame's, when made
// by a tween handler). A ping-pong leg back plays the run in reverse, ease included.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Transform.h"
#include "platform/motion/Easing.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
struct TweenState;

enum class LoopType { None, Restart, PingPong };

// Which axes of a position, rotation or scale a tween moves; the others keep their values.
enum class Axis : unsigned { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

class Tween {
public:
    // A handle to no tween.
    Tween() = default;

    // World position.
    static Tween MoveTo(GameObject& target, glm::vec3 position, float duration = 1.0f);
    static Tween MoveX(GameObject& target, float x, float duration = 1.0f);
    static Tween MoveY(GameObject& target, float y, float duration = 1.0f);
    static Tween MoveZ(GameObject& target, float z, float duration = 1.0f);
    // Local position.
    static Tween LocalMoveTo(GameObject& target, glm::vec3 position, float duration = 1.0f);
    static Tween LocalMoveX(GameObject& target, float x, float duration = 1.0f);
    static Tween LocalMoveY(GameObject& target, float y, float duration = 1.0f);
    static Tween LocalMoveZ(GameObject& target, float z, float duration = 1.0f);
    // World rotation to Euler degrees, each axis the shorter way.
    static Tween RotateTo(GameObject& target, glm::vec3 eulerDegrees, float duration = 1.0f);
    // Local rotation to Euler degrees, each axis the shorter way.
    static Tween LocalRotateTo(GameObject& target, glm::vec3 eulerDegrees, float duration = 1.0f);
    // Local scale.
    static Tween ScaleTo(GameObject& target, glm::vec3 scale, float duration = 1.0f);
    // A number from `from` to `to`, every step handed to `onUpdate`; `owner` is the tween's target.
    static Tween Value(GameObject& owner, float from, float to, float duration,
                       std::function<void(float)> onUpdate);
    static Tween Value(GameObject& owner, Color from, Color to, float duration,
                       std::function<void(Color)> onUpdate);
    // World position along a smooth curve through every point, at an even pace. When the object is not
    // at the first point, the curve starts where it stands. Eases that overshoot hold at the path's ends.
    static Tween MovePath(GameObject& target, std::vector<glm::vec3> points, float duration = 1.0f);
    static Tween LocalMovePath(GameObject& target, std::vector<glm::vec3> points, float duration = 1.0f);
    // Rotation by a number of full turns about each axis (its own axes for Space::Self).
    static Tween RotateBy(GameObject& target, glm::vec3 turns, float duration = 1.0f,
                          Space space = Space::Self);
    // Random offsets within +-amount on each axis, dying down to the start value.
    static Tween ShakePosition(GameObject& target, glm::vec3 amount, float duration = 1.0f);
    static Tween ShakeRotation(GameObject& target, glm::vec3 amountDegrees, float duration = 1.0f);
    static Tween ShakeScale(GameObject& target, glm::vec3 amount, float duration = 1.0f);
    // A decaying oscillation towards start + amount that ends at the start value.
    static Tween PunchPosition(GameObject& target, glm::vec3 amount, float duration = 1.0f);
    static Tween PunchRotation(GameObject& target, glm::vec3 amountDegrees, float duration = 1.0f);
    static Tween PunchScale(GameObject& target, glm::vec3 amount, float duration = 1.0f);

    // Cancels every tween whose target is `target`; their completion handlers do not run.
    static void StopAll(GameObject& target);
    // How many tweens of `target` are running or waiting for their delay.
    static int CountOf(const GameObject& target);

    // Options; set them before the tween starts (in the same frame it is made). On a handle whose tween
    // has ended they do nothing.
    // The start value instead of the property's value when the tween starts (Euler degrees for rotations).
    Tween& From(glm::vec3 start);
    // The start of a number tween, or the same start on every axis of a position or scale.
    Tween& From(float start);
    Tween& From(Color start);
    Tween& Ease(platform::Ease ease);
    Tween& Delay(float seconds);
    Tween& Duration(float seconds);
    // Units (or degrees) per second; the duration becomes distance / speed when the tween starts.
    // Refused with a warning (the duration is kept) when not positive, and for shakes and punches, which
    // cover no distance.
    Tween& Speed(float unitsPerSecond);
    // `cycles` counts every run (a ping-pong leg is one run); -1 loops for as long as the tween exists.
    Tween& Loop(LoopType type, int cycles = -1);
    // Moves only these axes of a position, rotation or scale.
    Tween& Only(Axis axes);
    // Advances by the unscaled frame time, so it runs while the time scale is 0.
    Tween& Unscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> handler);
    // Calls `handler(argument)` at completion; Arg is deduced from the argument, so a lambda will do.
    template <class Arg>
    Tween& OnComplete(std::type_identity_t<std::function<void(Arg)>> handler, Arg argument) {
        return OnComplete([handler = std::move(handler), argument] { handler(argument); });
    }

    // Cancels this tween; its completion handler does not run.
    void Kill();
    // Running or waiting for its delay.
    bool IsActive() const;

private:
    explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}
    std::shared_ptr<TweenState> Lock() const { return state_.lock(); }
    std::weak_ptr<TweenState> state_;
};

} // namespace platform
