/*
 * Forwards the visibility, sound and particle shortcuts to the engine and does its own arithmetic
 * only for turning, directions and distances. Both DirectionTo forms go through Normalized, so
 * coinciding points give zero and not a division by zero. The header's index-based array templates
 * depend on CheckIndex to throw before they touch an element.
 */
#include "game/util/Extentions.h"

#include "platform/core/Rotation.h"

#include <glm/geometric.hpp>

namespace TARSEL {
namespace {

constexpr float kNormalizeEpsilon = 0.00001f;

} // namespace

void Extentions::Show(platform::GameObject& original) {
    original.SetActive(true);
}

void Extentions::Hide(platform::GameObject& original) {
    original.SetActive(false);
}

// The whole object is switched, so its other components are affected along with this one.
void Extentions::Show(platform::Component& original) {
    original.GetGameObject().SetActive(true);
}

void Extentions::Hide(platform::Component& original) {
    original.GetGameObject().SetActive(false);
}

void Extentions::Show(platform::Transform& original) {
    original.GetGameObject().SetActive(true);
}

void Extentions::Hide(platform::Transform& original) {
    original.GetGameObject().SetActive(false);
}

void Extentions::PlayIfNotPlaying(platform::AudioSource& original) {
    if (!original.IsPlaying()) {
        original.Play();
    }
}

void Extentions::StopAndClear(platform::ParticleEffect& original, bool withChildren) {
    original.Stop(withChildren, platform::ParticleEffect::StopBehavior::StopEmittingAndClear);
}

void Extentions::StopEmmision(platform::ParticleEffect& original, bool withChildren) {
    original.Stop(withChildren, platform::ParticleEffect::StopBehavior::StopEmitting);
}

void Extentions::RotateToDir(platform::Transform& original, glm::vec3 lookDir, float dampTime) {
    const glm::quat look = platform::Rotation::LookRotation(lookDir, platform::Rotation::kUp);
    // dampTime is a blend weight, not a duration: at 0.5 per call a gap of 80 degrees shrinks to
    // 40, then 20. The turn therefore slows near its target, and its speed depends on how often
    // this is called.
    original.SetRotation(platform::Rotation::Nlerp(original.Rotation(), look, dampTime));
}

glm::vec3 Extentions::DirectionTo(const platform::Transform& source, const platform::Transform& destination) {
    return Normalized(destination.Position() - source.Position());
}

glm::vec3 Extentions::DirectionTo(const platform::Transform& source, glm::vec3 destination) {
    return Normalized(destination - source.Position());
}

float Extentions::DistanceTo(const platform::Transform& source, const platform::Transform& destination) {
    return glm::distance(source.Position(), destination.Position());
}

float Extentions::DistanceTo(const platform::Transform& source, glm::vec3 destination) {
    return glm::distance(source.Position(), destination);
}

void Extentions::CheckIndex(const char* operation, int index, std::size_t count) {
    // count is the number of allowed positions, not always the array's length: AddAt passes size +
    // 1, so with 3 elements index 3 appends and 4 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(std::string(operation) + ": index " + std::to_string(index) +
                                " is outside an array of " + std::to_string(count) + " positions");
    }
}

glm::vec3 Extentions::Normalized(glm::vec3 vector) {
    const float length = glm::length(vector);
    // For example (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). A NaN length fails this
    // comparison and gives the zero vector as well.
    if (length > kNormalizeEpsilon) {
        return vector / length;
    }
    return glm::vec3(0.0f);
}

} // namespace TARSEL
