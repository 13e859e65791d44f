/*
 * Moves one tween by one time step and writes the result to its target object or update handler.
 * Advance drives the rest: it checks that the target and the owning component still exist, adds
 * the time, calls Begin once when the delay is over, then shows the current run through ShowAt or
 * finishes through Complete. Begin captures the start and the change or curve, and later steps
 * compute each value from those, so rounding does not pile up in the property. Handlers run inside
 * these calls and may end the tween, so `finished` is read again after the last update.
 */
#include "platform/motion/TweenState.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/Rotation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {
namespace {

// Float frame times summed over many frames drift; a tween this close to its end has ended.
constexpr double kEndTolerance = 1e-6;
// A path that starts farther than this from the object gets the object's place as its first point.
constexpr float kOnPath = 1e-4f;

// Axis values are bit sets: XZ is 5, binary 101, so axes 0 and 2 pass and axis 1 does not.
bool Moves(unsigned axes, int axis) {
    return (axes & (1u << axis)) != 0;
}

} // namespace

TweenState::TweenState(GameObject& target, TweenProperty property, TweenMotion motion, glm::vec4 end,
                       float duration)
    : target(target), property(property), motion(motion), end(end), duration(std::max(0.0f, duration)) {
    // `owned` is kept apart from `owner` because an expired weak pointer looks the same as one
    // that was never set; Advance must end the tween in the first case and let it run in the
    // second.
    if (Component* running = Lifecycle::Running()) {
        owner = running->weak_from_this();
        owned = true;
    }
}

void TweenState::Advance(double deltaTime) {
    if (finished) {
        return;
    }
    GameObject* object = target.Get();
    if (object == nullptr) {
        finished = true;
        return;
    }
    // Held to the end of the step, so the component's memory outlives a handler that destroys it.
    std::shared_ptr<Component> ownerLock;
    if (owned) {
        ownerLock = owner.lock();
        if (!ownerLock || ownerLock->IsDestroyed()) {
            finished = true;
            return;
        }
    }
    elapsed += deltaTime;
    if (!started) {
        // The delay is counted in the same `elapsed`, and time beyond it goes to the first run:
        // with a delay of 0.1 and 0.12 elapsed, the tween starts 0.02 s in.
        if (elapsed < delay - kEndTolerance) {
            return;
        }
        started = true;
        // Begin must come before the end test below, since a tween with a speed gets its duration
        // there.
        Begin(*object);
    }
    const double active = std::max(0.0, elapsed - delay);
    const int runs = loop == LoopType::None ? 1 : cycles;
    // Three runs of 0.5 s end once 1.5 s are active. With `cycles` at -1 only a zero duration ends
    // the tween here, and that test also keeps the divisions below from dividing by zero.
    if (duration <= kEndTolerance || (runs > 0 && active >= runs * duration - kEndTolerance)) {
        // A run of no length has nothing to show between its ends; a loop of them ends at once too.
        const int lastRun = std::max(runs, 1);
        // An even number of ping-pong runs finishes on a leg back, so two runs end at the start
        // value and three at the end value.
        Complete(*object, ownerLock, loop == LoopType::PingPong && lastRun % 2 == 0);
        return;
    }
    // With a duration of 0.5 and 0.7 s active, this is run 1 at progress 0.4; under ping-pong it
    // is a leg back, which ShowAt evaluates at 0.6.
    const double run = std::floor(active / duration);
    const auto progress = static_cast<float>(std::clamp((active - run * duration) / duration, 0.0, 1.0));
    const bool backward = loop == LoopType::PingPong && static_cast<long long>(run) % 2 == 1;
    ShowAt(*object, ownerLock, progress, backward);
}

glm::vec3 TweenState::Mask() const {
    return {Moves(axes, 0) ? 1.0f : 0.0f, Moves(axes, 1) ? 1.0f : 0.0f, Moves(axes, 2) ? 1.0f : 0.0f};
}

glm::vec3 TweenState::StartOf(const Transform& transform) {
    glm::vec3 current(0.0f);
    switch (property) {
    case TweenProperty::WorldPosition:
        current = transform.Position();
        break;
    case TweenProperty::LocalPosition:
        current = transform.LocalPosition();
        break;
    case TweenProperty::LocalScale:
        current = transform.LocalScale();
        break;
    case TweenProperty::WorldRotation:
        startRotation = transform.Rotation();
        current = Rotation::ToEuler(startRotation);
        break;
    case TweenProperty::LocalRotation:
        startRotation = transform.LocalRotation();
        current = Rotation::ToEuler(startRotation);
        break;
    case TweenProperty::Number:
    case TweenProperty::Colour:
        break;
    }
    return current;
}

void TweenState::Begin(GameObject& object) {
    glm::vec3 current = StartOf(object.GetTransform());
    // A given start replaces the property's value on all three axes. The rotation is rebuilt from
    // it too, because RotateBy and the end of shakes and punches work from the quaternion, not
    // from the angles.
    if (from && IsVector()) {
        current = glm::vec3(*from);
        if (IsRotation()) {
            startRotation = Rotation::Euler(current);
        }
    }
    startValue = IsVector() ? glm::vec4(current, 0.0f) : from.value_or(glm::vec4(0.0f));
    // Distance reads what SetDelta computes, so this order matters. A move of (3, 4, 0) covers 5
    // units and at speed 10 lasts 0.5 s.
    SetDelta(current);
    if (speed > 0.0f && HasDistance()) {
        duration = Distance() / speed;
    }
}

void TweenState::SetDelta(glm::vec3 current) {
    const glm::vec3 mask = Mask();
    switch (motion) {
    case TweenMotion::To:
        if (IsRotation()) {
            for (int i = 0; i < 3; ++i) {
                // From 350 to 10 degrees the change is 20, not -340, so the angles shown run from
                // 350 to 370.
                delta[i] = Moves(axes, i) ? Rotation::DeltaAngle(current[i], end[i]) : 0.0f;
            }
        } else if (IsVector()) {
            delta = glm::vec4((glm::vec3(end) - current) * mask, 0.0f);
        } else if (property == TweenProperty::Number) {
            delta = glm::vec4(end.x - startValue.x, 0.0f, 0.0f, 0.0f);
        } else {
            delta = end - startValue;
        }
        break;
    case TweenMotion::Path:
        // `current` is the given start when there is one. This insertion also gives an empty list
        // its one point.
        if (pathPoints.empty() || glm::distance(pathPoints.front(), current) > kOnPath) {
            pathPoints.insert(pathPoints.begin(), current);
        }
        curve.emplace(pathPoints);
        // The curve serves every later step, so the input list is released.
        pathPoints.clear();
        break;
    case TweenMotion::RotateBy:
        // Kept as plain degrees, so more than half a turn is not cut to the shorter way: 1.5 turns
        // become 540.
        delta = glm::vec4(glm::vec3(end) * 360.0f * mask, 0.0f);
        break;
    case TweenMotion::Shake:
    case TweenMotion::Punch:
        delta = glm::vec4(glm::vec3(end) * mask, 0.0f);
        break;
    }
}

// Valid only after SetDelta. Rotations measure the length of the three angle changes together, in
// degrees, and colours the length over all four channels.
double TweenState::Distance() const {
    if (motion == TweenMotion::Path) {
        return curve ? curve->Length() : 0.0;
    }
    if (property == TweenProperty::Number) {
        return std::abs(delta.x);
    }
    if (property == TweenProperty::Colour) {
        return glm::length(delta);
    }
    return glm::length(glm::vec3(delta));
}

void TweenState::ShowAt(GameObject& object, const std::shared_ptr<Component>& ownerLock, float progress,
                        bool backward) {
    // A ping-pong leg back plays the run in reverse, ease and all.
    const float eased = Easing::Evaluate(ease, backward ? 1.0f - progress : progress);
    const glm::vec3 start(startValue);
    switch (motion) {
    case TweenMotion::To:
        if (IsRotation()) {
            ApplyRotation(object, Rotation::Euler(start + glm::vec3(delta) * eased));
        } else if (IsVector()) {
            // `eased` may leave 0..1 for eases that overshoot, which carries the value past its
            // end on purpose; ShowEnd sets the exact end afterwards.
            ApplyVector(object, start + glm::vec3(delta) * eased);
        } else {
            DeliverUpdate(ownerLock, startValue + delta * eased);
        }
        break;
    case TweenMotion::Path:
        ApplyVector(object, curve->PointAt(eased));
        break;
    case TweenMotion::RotateBy: {
        const glm::quat turn = Rotation::Euler(glm::vec3(delta) * eased);
        // Multiplying on the right turns about the object's own axes at the start; on the left,
        // about the axes the start rotation is measured in.
        ApplyRotation(object, space == Space::Self ? startRotation * turn : turn * startRotation);
        break;
    }
    case TweenMotion::Shake:
    case TweenMotion::Punch: {
        // Each run swings and settles the same way, whatever the loop.
        glm::vec3 offset(0.0f);
        if (motion == TweenMotion::Shake) {
            for (int i = 0; i < 3; ++i) {
                // A fresh offset is drawn at each step within a shrinking range: an amount of 0.2
                // at progress 0.75 stays within 0.05 either way. The scale uses `progress`, so
                // neither the chosen ease nor a leg back affects it.
                offset[i] = Random::Range(-delta[i], delta[i]) * (1.0f - progress);
            }
        } else {
            offset = glm::vec3(delta) * Easing::Evaluate(platform::Ease::Punch, progress);
        }
        if (IsRotation()) {
            ApplyRotation(object, Rotation::Euler(start + offset));
        } else {
            ApplyVector(object, start + offset);
        }
        break;
    }
    }
}

void TweenState::ShowEnd(GameObject& object, const std::shared_ptr<Component>& ownerLock, bool backAtStart) {
    const glm::vec3 start(startValue);
    switch (motion) {
    case TweenMotion::To:
        if (IsRotation()) {
            if (backAtStart) {
                ApplyRotation(object, startRotation);
            } else {
                // Axes the tween does not turn keep their start angles.
                const glm::vec3 angles = glm::mix(start, glm::vec3(end), Mask());
                // The end angles are used as given, not start plus change; 370 and 10 degrees are
                // the same rotation, so there is no jump.
                ApplyRotation(object, Rotation::Euler(angles));
            }
        } else if (IsVector()) {
            // The end needs no mask here, since ApplyVector writes only the axes the tween moves.
            ApplyVector(object, backAtStart ? start : glm::vec3(end));
        } else if (property == TweenProperty::Number) {
            DeliverUpdate(ownerLock, backAtStart ? startValue : glm::vec4(end.x, 0.0f, 0.0f, 0.0f));
        } else {
            DeliverUpdate(ownerLock, backAtStart ? startValue : end);
        }
        break;
    case TweenMotion::Path:
        ApplyVector(object, backAtStart ? curve->Points().front() : curve->Points().back());
        break;
    case TweenMotion::RotateBy: {
        // Whole turns end exactly where they began, not a float's breadth beside it.
        const glm::vec3 rest(std::fmod(delta.x, 360.0f), std::fmod(delta.y, 360.0f),
                             std::fmod(delta.z, 360.0f));
        // A change of 540 leaves a rest of 180 and 720 leaves 0; fmod keeps the sign, so -540
        // leaves -180.
        const glm::quat turn = Rotation::Euler(rest);
        ApplyRotation(object, backAtStart            ? startRotation
                              : space == Space::Self ? startRotation * turn
                                                     : turn * startRotation);
        break;
    }
    case TweenMotion::Shake:
    case TweenMotion::Punch:
        if (IsRotation()) {
            // The kept quaternion goes back as it was, without a trip through Euler angles.
            ApplyRotation(object, startRotation);
        } else {
            ApplyVector(object, start);
        }
        break;
    }
}

void TweenState::ApplyVector(GameObject& object, glm::vec3 value) const {
    Transform& transform = object.GetTransform();
    // Axes the tween does not move are read back every step, so other code (or another single-axis
    // tween) may move them meanwhile.
    auto merged = [this, value](glm::vec3 current) {
        for (int i = 0; i < 3; ++i) {
            if (Moves(axes, i)) {
                current[i] = value[i];
            }
        }
        return current;
    };
    // With all axes moved there is nothing to keep, so the property need not be read first.
    const bool all = axes == static_cast<unsigned>(Axis::All);
    switch (property) {
    case TweenProperty::WorldPosition:
        transform.SetPosition(all ? value : merged(transform.Position()));
        break;
    case TweenProperty::LocalPosition:
        transform.SetLocalPosition(all ? value : merged(transform.LocalPosition()));
        break;
    case TweenProperty::LocalScale:
        transform.SetLocalScale(all ? value : merged(transform.LocalScale()));
        break;
    default:
        break;
    }
}

void TweenState::ApplyRotation(GameObject& object, glm::quat rotation) const {
    if (property == TweenProperty::WorldRotation) {
        object.GetTransform().SetRotation(rotation);
    } else {
        object.GetTransform().SetLocalRotation(rotation);
    }
}

template <class F>
void TweenState::RunHandler(const std::shared_ptr<Component>& ownerLock, F&& handler) {
    // An empty lock means the tween was made outside a component callback, because Advance has
    // already ended owned tweens whose component is gone.
    if (ownerLock) {
        Lifecycle::Guard(*ownerLock, "tween", std::forward<F>(handler));
    } else {
        Lifecycle::GuardUnowned("Tween", std::forward<F>(handler));
    }
}

void TweenState::DeliverUpdate(const std::shared_ptr<Component>& ownerLock, glm::vec4 value) {
    if (property == TweenProperty::Number && onNumber) {
        RunHandler(ownerLock, [this, value] { onNumber(value.x); });
    } else if (property == TweenProperty::Colour && onColour) {
        RunHandler(ownerLock, [this, value] { onColour(value); });
    }
}

void TweenState::Complete(GameObject& object, const std::shared_ptr<Component>& ownerLock, bool backAtStart) {
    ShowEnd(object, ownerLock, backAtStart);
    if (finished) {
        // The update handler stopped it.
        return;
    }
    // Set before the handler runs, so a CountOf call inside it no longer counts this tween.
    finished = true;
    // The target and owner are checked again because the final update handler may have destroyed
    // either one since Advance looked.
    if (!onComplete || target.Get() == nullptr || (ownerLock && ownerLock->IsDestroyed())) {
        return;
    }
    // Moved out first: the handler may set a new one on this tween, or drop the runner's hold on it.
    std::function<void()> handler = std::move(onComplete);
    onComplete = nullptr;
    RunHandler(ownerLock, handler);
}

} // namespace platform
