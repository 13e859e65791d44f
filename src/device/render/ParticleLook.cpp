#include "device/render/ParticleLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace device::render {
namespace {

// A well-mixed 32-bit hash (lowbias32), so neighbouring serials look unrelated.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The particle's `channel`-th random number in 0..1.
float Random(std::uint32_t seed, std::uint64_t serial, std::uint32_t channel) {
    const auto low = static_cast<std::uint32_t>(serial);
    const auto high = static_cast<std::uint32_t>(serial >> 32);
    return static_cast<float>(Mix(seed ^ Mix(low ^ Mix(high + channel * 0x9e3779b9U))) >> 8) / 16777216.0f;
}

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How a shape moves besides its flight. Upright shapes lean by up to `lean` / 2 radians either way and
// rock by `rock` radians at `rockRate` radians per second; the others spin freely. `pulse` swells the
// size by that share (14 times a second), `grow` adds that share of it over the particle's life, and
// `drift` sways it sideways on screen by that many sizes at `driftRate` radians per second.
struct Motion {
    bool upright = false;
    float lean = 0.0f;
    float rock = 0.0f;
    float rockRate = 0.0f;
    float pulse = 0.0f;
    float grow = 0.0f;
    float drift = 0.0f;
    float driftRate = 0.0f;
};

Motion MotionOf(platform::ParticleEffect::Shape shape) {
    using Shape = platform::ParticleEffect::Shape;
    switch (shape) {
    case Shape::Confetti:
        // Paper flutters from side to side as it falls.
        return {.drift = 0.8f, .driftRate = 4.0f};
    case Shape::Heart:
        return {.upright = true,
                .lean = 0.3f,
                .rock = 0.12f,
                .rockRate = 3.0f,
                .drift = 0.35f,
                .driftRate = 2.5f};
    case Shape::Smiley:
    case Shape::Frown:
        // Faces stay level, so their expression reads.
        return {.upright = true, .drift = 0.35f, .driftRate = 2.5f};
    case Shape::Drop:
        return {.upright = true, .lean = 0.2f};
    case Shape::Laugh:
        // Shaking with laughter.
        return {.upright = true, .lean = 0.2f, .rock = 0.3f, .rockRate = 16.0f};
    case Shape::Anger:
        // A throbbing mark.
        return {.upright = true, .lean = 0.5f, .pulse = 0.12f};
    case Shape::Puff:
        // Smoke swells as it rises; kept upright so its shading stays underneath.
        return {.upright = true, .lean = 1.0f, .grow = 1.2f};
    case Shape::Star:
        // Sparkles twinkle.
        return {.pulse = 0.25f};
    default:
        return {};
    }
}

} // namespace

std::uint32_t ParticleLook::Seed(const platform::ParticleEffect& effect) {
    std::uint32_t hash = 2166136261U;
    for (const char c : effect.GetGameObject().Name()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return Mix(hash ^ static_cast<std::uint32_t>(effect.seed));
}

ParticleSprite ParticleLook::Sprite(const platform::ParticleEffect& effect, std::uint32_t effectSeed,
                                    std::uint64_t serial, float age, glm::vec3 origin, glm::quat rotation) {
    // A direction within the spread cone about the emitter's up, evenly over the cone's cap.
    const float spread = glm::radians(std::clamp(effect.spread, 0.0f, 180.0f));
    const float cosine = 1.0f - Random(effectSeed, serial, 0) * (1.0f - std::cos(spread));
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float around = glm::two_pi<float>() * Random(effectSeed, serial, 1);
    const glm::vec3 direction =
        rotation * glm::vec3(sine * std::cos(around), cosine, sine * std::sin(around));
    const float speed = effect.startSpeed * (0.6f + 0.4f * Random(effectSeed, serial, 2));
    // Drag slows the launch exponentially; gravity pulls at a speed the drag also limits.
    const float drag = std::max(effect.drag, 1e-3f);
    const float slowed = (1.0f - std::exp(-drag * age)) / drag;
    const float fall = effect.gravity * (age - slowed) / drag;
    const glm::vec3 position = origin + direction * (speed * slowed) - glm::vec3(0.0f, fall, 0.0f);

    const float life = std::max(effect.startLifetime, 1e-3f);
    const float t = age / life;
    ParticleSprite sprite;
    sprite.position = position;
    sprite.size =
        effect.startSize * (0.75f + 0.5f * Random(effectSeed, serial, 3)) * SmoothStep(0.0f, 0.08f, t);
    glm::vec4 colour{1.0f};
    if (!effect.colors.empty()) {
        const auto pick = static_cast<std::size_t>(Random(effectSeed, serial, 4) *
                                                   static_cast<float>(effect.colors.size()));
        colour = effect.colors[std::min(pick, effect.colors.size() - 1)];
    }
    colour.a *= 1.0f - SmoothStep(0.65f, 1.0f, t);
    sprite.colour = colour;
    sprite.shape = static_cast<float>(effect.shape);
    const float phase = glm::two_pi<float>() * Random(effectSeed, serial, 6);
    const Motion motion = MotionOf(effect.shape);
    if (motion.upright) {
        // Hearts, drops and faces would read wrong upside down.
        sprite.spin = (Random(effectSeed, serial, 5) - 0.5f) * motion.lean +
                      motion.rock * std::sin(motion.rockRate * age + phase);
    } else {
        sprite.spin = (Random(effectSeed, serial, 5) - 0.5f) * 8.0f * age + around;
    }
    sprite.size *= (1.0f + motion.pulse * std::sin(14.0f * age + phase)) * (1.0f + motion.grow * t);
    // From the emitter, not beside it.
    sprite.drift =
        motion.drift * effect.startSize * (std::sin(motion.driftRate * age + phase) - std::sin(phase));
    if (effect.shape == platform::ParticleEffect::Shape::Confetti) {
        // Each strip flips over at its own pace, one way or the other.
        const float rate = 5.0f + 7.0f * Random(effectSeed, serial, 7);
        sprite.tumble = phase + (Random(effectSeed, serial, 8) < 0.5f ? -rate : rate) * age;
    }
    return sprite;
}

} // namespace device::render
