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
    sprite.spin = (Random(effectSeed, serial, 5) - 0.5f) * 8.0f * age + around;
    return sprite;
}

} // namespace device::render
