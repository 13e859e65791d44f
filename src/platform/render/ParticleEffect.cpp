/*
 * Steps each effect's particle ages and emission by the frame's delta time. OnEnable joins the
 * effect to its scene's pass and OnDisable takes it out, and SimulateAll runs that pass. A step
 * first ages and removes particles, then spends the same time on emission cycles. New particles go
 * through Emit, which applies the cap and appends them with age zero, so ages_ stays ordered
 * oldest first, as the serials require.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Shorter cycles are clamped so that a looping effect with a zero duration cannot spin forever.
constexpr float kMinimumDuration = 0.05f;

} // namespace

// The playback state is left out on purpose and takes its defaults from the class. The list is
// written by hand, so a new setting must be added here too, or copies silently fall back to its
// default.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other), duration(other.duration), looping(other.looping), playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime), emissionRate(other.emissionRate), burstCount(other.burstCount),
      maxParticles(other.maxParticles), shape(other.shape), colors(other.colors), startSize(other.startSize),
      startSpeed(other.startSpeed), spread(other.spread), gravity(other.gravity), drag(other.drag),
      seed(other.seed) {}

void ParticleEffect::Play(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& effect) { effect.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, StopBehavior behavior) {
    ForEachEffect(withChildren, [behavior](ParticleEffect& effect) { effect.StopSelf(behavior); });
}

void ParticleEffect::Clear(bool withChildren) {
    // Only the ages go: the cycle time and emitted_ stay, so later particles do not reuse the
    // serials of the removed ones.
    ForEachEffect(withChildren, [](ParticleEffect& effect) { effect.ages_.clear(); });
}

void ParticleEffect::OnEnable() {
    ComponentPass<ParticleEffect>::Of(GetGameObject().GetScene()).Join(*this);
    // Only this effect starts here; effects on child objects start through their own OnEnable and
    // their own playOnAwake.
    if (playOnAwake) {
        PlaySelf();
    }
}

// A deactivated effect vanishes, as on the device; playOnAwake starts it afresh when it comes back.
void ParticleEffect::OnDisable() {
    ComponentPass<ParticleEffect>::Of(GetGameObject().GetScene()).Leave(*this);
    // Out of the pass, the effect no longer ages, so particles kept here would stay alive and hold
    // IsPlaying at true.
    StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleEffect::SimulateAll(Scene& scene) {
    const float deltaTime = Time::Main().DeltaTime();
    ComponentPass<ParticleEffect>::Of(scene).Run(
        "Simulate", [deltaTime](ParticleEffect& effect) { effect.Simulate(deltaTime); });
}

void ParticleEffect::ForEachEffect(bool withChildren, const std::function<void(ParticleEffect&)>& action) {
    action(*this);
    if (!withChildren) {
        return;
    }
    // Snapshot first: the action must not change which effects the tree holds mid-walk.
    std::vector<ParticleEffect*> descendants;
    // Starting from the children keeps this effect, already handled above, from being acted on
    // twice.
    for (const Transform* child : GetTransform().Children()) {
        for (ParticleEffect* effect : child->GetGameObject().GetComponentsInChildren<ParticleEffect>(true)) {
            descendants.push_back(effect);
        }
    }
    for (ParticleEffect* effect : descendants) {
        action(*effect);
    }
}

void ParticleEffect::PlaySelf() {
    // Playing an effect that is already emitting neither repeats the burst nor restarts the cycle.
    // One that has stopped starts again even while its old particles live.
    if (emitting_) {
        return;
    }
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleEffect::StopSelf(StopBehavior behavior) {
    emitting_ = false;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        ages_.clear();
    }
}

void ParticleEffect::Simulate(float deltaTime) {
    // Ageing comes first, so particles emitted in this step start at age zero, and those that die
    // now free room under the cap.
    AgeParticles(deltaTime);
    const float cycleLength = std::max(duration, kMinimumDuration);
    float remaining = deltaTime;
    // One step may cross several cycles. With a looping duration of 1, cycleTime_ 0.9 and a step
    // of 0.25, it emits over 0.1, starts a new cycle with its burst, then emits over the remaining
    // 0.15. After the first pass each further cycle uses up at least kMinimumDuration, so the loop
    // ends.
    while (emitting_ && remaining > 0.0f) {
        // A duration shortened mid-cycle ends the cycle now.
        const float toCycleEnd = std::max(cycleLength - cycleTime_, 0.0f);
        if (remaining < toCycleEnd) {
            EmitOver(remaining);
            cycleTime_ += remaining;
            return;
        }
        EmitOver(toCycleEnd);
        remaining -= toCycleEnd;
        cycleTime_ = 0.0f;
        if (!looping) {
            emitting_ = false;
            emissionDebt_ = 0.0f;
            return;
        }
        Emit(burstCount);
    }
}

void ParticleEffect::AgeParticles(float deltaTime) {
    for (float& age : ages_) {
        age += deltaTime;
    }
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
}

void ParticleEffect::EmitOver(float seconds) {
    // Written as a negation so that a NaN rate is turned away along with zero and negative ones.
    if (!(emissionRate > 0.0f)) {
        return;
    }
    // At 10 particles per second and steps of 0.016 s the debt grows by 0.16; the seventh step
    // brings it to 1.12, which emits one particle and carries 0.12 over.
    emissionDebt_ += emissionRate * seconds;
    const float whole = std::floor(emissionDebt_);
    // The whole part is paid off even when the cap leaves no room, so no backlog bursts out later.
    emissionDebt_ -= whole;
    // Compared as floats first: a huge rate must not overflow the conversion to int.
    const int room = Room();
    Emit(whole < static_cast<float>(room) ? static_cast<int>(whole) : room);
}

int ParticleEffect::Room() const {
    // A negative maxParticles counts as zero, and a cap lowered below the live count gives zero:
    // 10 allowed with 14 alive is 0, not -4. Emit needs this, as std::clamp requires its upper
    // bound not to be below the lower one.
    return std::max(std::max(maxParticles, 0) - ParticleCount(), 0);
}

void ParticleEffect::Emit(int count) {
    const int emitted = std::clamp(count, 0, Room());
    ages_.insert(ages_.end(), static_cast<std::size_t>(emitted), 0.0f);
    emitted_ += static_cast<std::uint64_t>(emitted);
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Field<&ParticleEffect::duration>("duration")
        .Field<&ParticleEffect::looping>("looping")
        .Field<&ParticleEffect::playOnAwake>("playOnAwake")
        .Field<&ParticleEffect::startLifetime>("startLifetime")
        .Field<&ParticleEffect::emissionRate>("emissionRate")
        .Count<&ParticleEffect::burstCount, kMostParticles>("burstCount")
        .Count<&ParticleEffect::maxParticles, kMostParticles>("maxParticles")
        .Field<&ParticleEffect::shape>("shape")
        .Field<&ParticleEffect::colors>("colors")
        .Field<&ParticleEffect::startSize>("startSize")
        .Field<&ParticleEffect::startSpeed>("startSpeed")
        .Field<&ParticleEffect::spread>("spread")
        .Field<&ParticleEffect::gravity>("gravity")
        .Field<&ParticleEffect::drag>("drag")
        .Field<&ParticleEffect::seed>("seed");
}

} // namespace platform
