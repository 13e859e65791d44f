/*
 * Builds tweens and adjusts them through chained calls. Each factory describes a motion as a
 * property, a kind, an end vector and a duration, and Make puts these into a shared TweenState
 * registered with the runner of the target's own scene. The setters only write fields of that
 * state and Kill only raises a flag; no motion is computed here. Every setter returns the tween
 * even when Lock() gives nothing, so a chain on a vanished state runs through without effect.
 */
#include "platform/motion/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenRunner.h"
#include "platform/motion/TweenState.h"

#include <algorithm>

namespace platform {
namespace {

// The state is registered before the caller gets it back, so factories that need more, such as a
// start value, path points or a callback, fill them in on an object already handed to the runner.
std::shared_ptr<TweenState> Make(GameObject& target, TweenProperty property, TweenMotion motion,
                                 glm::vec4 end, float duration, Axis axes = Axis::All) {
    auto state = std::make_shared<TweenState>(target, property, motion, end, duration);
    state->axes = static_cast<unsigned>(axes);
    TweenRunner::Of(target.GetScene()).Add(state);
    return state;
}

glm::vec4 Vector(glm::vec3 v) {
    return glm::vec4(v, 0.0f);
}

// Puts the value in the component that the axis mask names and zeros elsewhere: MoveX to 5 gives
// (5, 0, 0, 0) with Axis::X. Index and mask must agree, or the masked component would hold 0
// instead of the value.
glm::vec4 Single(int axis, float value) {
    glm::vec4 v(0.0f);
    v[axis] = value;
    return v;
}

} // namespace

Tween Tween::MoveTo(GameObject& target, glm::vec3 position, float duration) {
    return Tween(Make(target, TweenProperty::WorldPosition, TweenMotion::To, Vector(position), duration));
}

Tween Tween::MoveX(GameObject& target, float x, float duration) {
    return Tween(
        Make(target, TweenProperty::WorldPosition, TweenMotion::To, Single(0, x), duration, Axis::X));
}

Tween Tween::MoveY(GameObject& target, float y, float duration) {
    return Tween(
        Make(target, TweenProperty::WorldPosition, TweenMotion::To, Single(1, y), duration, Axis::Y));
}

Tween Tween::MoveZ(GameObject& target, float z, float duration) {
    return Tween(
        Make(target, TweenProperty::WorldPosition, TweenMotion::To, Single(2, z), duration, Axis::Z));
}

Tween Tween::LocalMoveTo(GameObject& target, glm::vec3 position, float duration) {
    return Tween(Make(target, TweenProperty::LocalPosition, TweenMotion::To, Vector(position), duration));
}

Tween Tween::LocalMoveX(GameObject& target, float x, float duration) {
    return Tween(
        Make(target, TweenProperty::LocalPosition, TweenMotion::To, Single(0, x), duration, Axis::X));
}

Tween Tween::LocalMoveY(GameObject& target, float y, float duration) {
    return Tween(
        Make(target, TweenProperty::LocalPosition, TweenMotion::To, Single(1, y), duration, Axis::Y));
}

Tween Tween::LocalMoveZ(GameObject& target, float z, float duration) {
    return Tween(
        Make(target, TweenProperty::LocalPosition, TweenMotion::To, Single(2, z), duration, Axis::Z));
}

Tween Tween::RotateTo(GameObject& target, glm::vec3 eulerDegrees, float duration) {
    return Tween(Make(target, TweenProperty::WorldRotation, TweenMotion::To, Vector(eulerDegrees), duration));
}

Tween Tween::LocalRotateTo(GameObject& target, glm::vec3 eulerDegrees, float duration) {
    return Tween(Make(target, TweenProperty::LocalRotation, TweenMotion::To, Vector(eulerDegrees), duration));
}

Tween Tween::ScaleTo(GameObject& target, glm::vec3 scale, float duration) {
    return Tween(Make(target, TweenProperty::LocalScale, TweenMotion::To, Vector(scale), duration));
}

// A plain number travels in the x component of both vectors. The owner is not changed here; it
// decides which scene's runner takes the tween.
Tween Tween::Value(GameObject& owner, float from, float to, float duration,
                   std::function<void(float)> onUpdate) {
    auto state =
        Make(owner, TweenProperty::Number, TweenMotion::To, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    state->from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    state->onNumber = std::move(onUpdate);
    return Tween(state);
}

Tween Tween::Value(GameObject& owner, Color from, Color to, float duration,
                   std::function<void(Color)> onUpdate) {
    auto state = Make(owner, TweenProperty::Colour, TweenMotion::To, to, duration);
    state->from = from;
    state->onColour = std::move(onUpdate);
    return Tween(state);
}

Tween Tween::MovePath(GameObject& target, std::vector<glm::vec3> points, float duration) {
    // The zero vector only fills Make's end parameter; the route itself is kept in pathPoints.
    auto state = Make(target, TweenProperty::WorldPosition, TweenMotion::Path, glm::vec4(0.0f), duration);
    state->pathPoints = std::move(points);
    return Tween(state);
}

Tween Tween::LocalMovePath(GameObject& target, std::vector<glm::vec3> points, float duration) {
    auto state = Make(target, TweenProperty::LocalPosition, TweenMotion::Path, glm::vec4(0.0f), duration);
    state->pathPoints = std::move(points);
    return Tween(state);
}

// The end vector carries the turns to add, not a final rotation. The property is WorldRotation
// whichever space is asked for; the choice travels in the state's space field.
Tween Tween::RotateBy(GameObject& target, glm::vec3 turns, float duration, Space space) {
    auto state = Make(target, TweenProperty::WorldRotation, TweenMotion::RotateBy, Vector(turns), duration);
    state->space = space;
    return Tween(state);
}

// For this and the other shake and punch factories the end vector holds the size of the swing, not
// a value to arrive at, and the property is a local one.
Tween Tween::ShakePosition(GameObject& target, glm::vec3 amount, float duration) {
    return Tween(Make(target, TweenProperty::LocalPosition, TweenMotion::Shake, Vector(amount), duration));
}

Tween Tween::ShakeRotation(GameObject& target, glm::vec3 amountDegrees, float duration) {
    return Tween(
        Make(target, TweenProperty::LocalRotation, TweenMotion::Shake, Vector(amountDegrees), duration));
}

Tween Tween::ShakeScale(GameObject& target, glm::vec3 amount, float duration) {
    return Tween(Make(target, TweenProperty::LocalScale, TweenMotion::Shake, Vector(amount), duration));
}

Tween Tween::PunchPosition(GameObject& target, glm::vec3 amount, float duration) {
    return Tween(Make(target, TweenProperty::LocalPosition, TweenMotion::Punch, Vector(amount), duration));
}

Tween Tween::PunchRotation(GameObject& target, glm::vec3 amountDegrees, float duration) {
    return Tween(
        Make(target, TweenProperty::LocalRotation, TweenMotion::Punch, Vector(amountDegrees), duration));
}

Tween Tween::PunchScale(GameObject& target, glm::vec3 amount, float duration) {
    return Tween(Make(target, TweenProperty::LocalScale, TweenMotion::Punch, Vector(amount), duration));
}

void Tween::StopAll(GameObject& target) {
    TweenRunner::Of(target.GetScene()).StopAll(target);
}

int Tween::CountOf(const GameObject& target) {
    return TweenRunner::Of(target.GetScene()).CountOf(target);
}

Tween& Tween::From(glm::vec3 start) {
    if (auto state = Lock()) {
        // A colour given three channels is opaque.
        state->from = glm::vec4(start, state->property == TweenProperty::Colour ? 1.0f : 0.0f);
    }
    return *this;
}

Tween& Tween::From(float start) {
    if (auto state = Lock()) {
        // Fills all four components, so the start is found whichever axis the tween uses. On a
        // colour tween it sets alpha too: From(0.5f) gives (0.5, 0.5, 0.5, 0.5).
        state->from = glm::vec4(start);
    }
    return *this;
}

Tween& Tween::From(Color start) {
    if (auto state = Lock()) {
        state->from = start;
    }
    return *this;
}

// Inside the class the method's name hides the enum, so the parameter type needs its namespace.
Tween& Tween::Ease(platform::Ease ease) {
    if (auto state = Lock()) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (auto state = Lock()) {
        if (seconds < 0.0f) {
            Log::Warning("Tween delay can not be negative; using 0.");
        }
        state->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::Duration(float seconds) {
    if (auto state = Lock()) {
        if (seconds < 0.0f) {
            Log::Warning("Tween duration can not be negative; using 0.");
        }
        state->duration = std::max(0.0f, seconds);
        // Drops a speed set earlier in the chain: Speed(5).Duration(2) leaves duration 2 and speed
        // 0, while Duration(2).Speed(5) keeps both values.
        state->speed = 0.0f;
    }
    return *this;
}

Tween& Tween::Speed(float unitsPerSecond) {
    if (auto state = Lock()) {
        // Asked first, so a shake or punch is refused whatever the number. A refused call leaves
        // the state as it was.
        if (!state->HasDistance()) {
            Log::Warning(
                "A shake or punch tween covers no distance and takes no speed; keeping its duration.");
        } else if (unitsPerSecond <= 0.0f) {
            Log::Warning("Tween speed must be positive; keeping the duration.");
        } else {
            state->speed = unitsPerSecond;
        }
    }
    return *this;
}

Tween& Tween::Loop(LoopType type, int cycles) {
    if (auto state = Lock()) {
        if (cycles == 0) {
            Log::Warning("A tween loop needs at least one run; running once.");
        }
        state->loop = type;
        // LoopType::None forces a single run whatever the count. Otherwise any negative count
        // becomes -1, 0 becomes 1 and a positive count stays: -5 gives -1, 3 gives 3.
        state->cycles = type == LoopType::None ? 1 : (cycles < 0 ? -1 : std::max(cycles, 1));
    }
    return *this;
}

// Replaces the mask instead of adding to it, and leaves the end vector alone.
Tween& Tween::Only(Axis axes) {
    if (auto state = Lock()) {
        state->axes = static_cast<unsigned>(axes);
    }
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    if (auto state = Lock()) {
        state->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    if (auto state = Lock()) {
        // There is one slot, so a second handler replaces the first.
        state->onComplete = std::move(handler);
    }
    return *this;
}

// Neither calls onComplete nor puts the target back; the state is only marked, and IsActive reads
// false from then on.
void Tween::Kill() {
    if (auto state = Lock()) {
        state->finished = true;
    }
}

bool Tween::IsActive() const {
    auto state = Lock();
    return state && !state->finished;
}

} // namespace platform
