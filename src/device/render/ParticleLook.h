// ParticleLook: where a particle is and how it looks, from its effect's settings, its serial and its
// age alone: no state, no clock, so any frame of a run draws the same particles.
#pragma once

#include "device/render/RenderList.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {
class ParticleEffect;
}

namespace device::render {

class ParticleLook {
public:
    // The sprite of the effect's particle `serial` at `age` seconds, emitted from `origin` with the
    // emitter turned by `rotation`.
    static ParticleSprite Sprite(const platform::ParticleEffect& effect, std::uint32_t effectSeed,
                                 std::uint64_t serial, float age, glm::vec3 origin, glm::quat rotation);
    // The seed of an effect's pattern, from its designer seed and its object's name.
    static std::uint32_t Seed(const platform::ParticleEffect& effect);
};

} // namespace device::render
