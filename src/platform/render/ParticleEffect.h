// ParticleEffect: an emitter whose particles are simulated in game time, so a headless run knows what is
// alive. Particles carry only their age; the look fields below are for the renderer, which places each
// particle from its serial and age alone, so a frame shows the same particles however it was reached.
//
// A playback cycle lasts `duration`: it starts with a burst, then emits `emissionRate` particles per
// second. A looping effect starts the next cycle at once; a non-looping one stops emitting. Particles
// die at `startLifetime`, and no more than `maxParticles` are ever alive. The engine simulates every live
// effect in one pass after the animations (Engine.cpp).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentPass.h"
#include "platform/data/TypeBuilder.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class ParticleEffect : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    // What one particle looks like: a rounded card, a confetti strip that tumbles as it falls, a heart,
    // a tear drop, a soft puff of smoke, a four-point star, a face (smiling, frowning, laughing), an
    // anger mark, or a tiny soft speck. Hearts, drops, faces and anger marks stay upright and sway.
    enum class Shape { Square, Confetti, Heart, Drop, Puff, Star, Smiley, Frown, Laugh, Anger, Speck };

    float duration = 5.0f;
    bool looping = true;
    // Starts playing whenever the effect becomes enabled on an active object.
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    // Particles per second while emitting.
    float emissionRate = 10.0f;
    // Particles emitted at the start of each playback cycle.
    int burstCount = 0;
    int maxParticles = 1000;
    // The most either count a file may give: fifty times the shop's largest effect.
    static constexpr int kMostParticles = 10'000;

    // The look, read only by the renderer. Each particle takes one of `colors` (white when empty) and
    // fades out over its last part of life.
    Shape shape = Shape::Square;
    std::vector<Color> colors;
    // Across a particle, in world units.
    float startSize = 0.08f;
    // How fast particles leave the emitter, in units per second, within `spread` degrees of its up.
    float startSpeed = 1.5f;
    float spread = 35.0f;
    // Pull down, in units per second squared, and how quickly the air slows them (per second).
    float gravity = 2.0f;
    float drag = 1.0f;
    // Varies the pattern between effects that share a name.
    int seed = 0;

    ParticleEffect() = default;
    // A copy takes the designer's settings and starts with no particles.
    ParticleEffect(const ParticleEffect& other);

    static void Describe(TypeBuilder<ParticleEffect>& type);

    // Starts a playback cycle unless the effect is already emitting. `withChildren` also plays the
    // effects on the child objects, inactive ones included (so do Stop and Clear).
    void Play(bool withChildren = true);
    // Stops emitting; the live particles finish their lives unless `behavior` clears them at once.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes the live particles; emission goes on if it was on.
    void Clear(bool withChildren = true);

    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !ages_.empty(); }
    int ParticleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds each live particle has lived, oldest first.
    const std::vector<float>& Ages() const { return ages_; }
    // How many particles were ever emitted. Particles die oldest first, so the live particle at index i
    // is the (EmittedCount() - ParticleCount() + i)-th emitted: its serial, which stays its own as older
    // ones die.
    std::uint64_t EmittedCount() const { return emitted_; }

    // Engine side: one frame of every live effect of `scene`.
    static void SimulateAll(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ForEachEffect(bool withChildren, const std::function<void(ParticleEffect&)>& action);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void Simulate(float deltaTime);
    void AgeParticles(float deltaTime);
    void EmitOver(float seconds);
    void Emit(int count);
    // How many more particles may be alive now.
    int Room() const;

    bool emitting_ = false;
    // Seconds into the current playback cycle.
    float cycleTime_ = 0.0f;
    // Fractions of a particle owed by the emission rate.
    float emissionDebt_ = 0.0f;
    std::vector<float> ages_;
    std::uint64_t emitted_ = 0;
};

} // namespace platform
