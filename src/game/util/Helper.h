// Helper: small stateless helpers the game calls instead of repeating engine idioms: random numbers from
// the engine's shared generator, the digit count of a number, and the nearest of a set of objects.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <concepts>
#include <limits>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

namespace TARSEL {

class Helper {
    // Anything that has a placement: a component of any kind, or a placement itself.
    template <class T>
    static constexpr bool kPlaced =
        std::derived_from<T, platform::Component> || std::same_as<T, platform::Transform>;

public:
    Helper() = delete;

    // min inclusive, max exclusive: RandomInt(0, length) picks an array index.
    static int RandomInt(int min, int max);
    // Both bounds inclusive.
    static float RandomFloat(float min, float max);
    // Decimal digits of the magnitude; the sign is not counted and 0 has none.
    static int DigitCount(int val);

    // The placement of the element whose world position is nearest to `source`; the earliest of equally
    // near elements wins. Throws std::out_of_range when there is nothing to choose, and
    // platform::MissingReferenceError for a null or destroyed element.
    template <class T>
    requires kPlaced<T>
    static platform::Transform& FindNearestGameObject(const platform::Transform& source,
                                                      const std::vector<T*>& allTransforms) {
        return Nearest(source, allTransforms);
    }
    template <class T>
    requires kPlaced<T>
    static platform::Transform& FindNearestGameObject(const platform::Transform& source,
                                                      const std::vector<platform::Handle<T>>& allTransforms) {
        return Nearest(source, allTransforms);
    }

private:
    static platform::Transform& PlacementOf(platform::Transform& placement) { return placement; }
    static platform::Transform& PlacementOf(platform::Component& component) {
        return component.GetTransform();
    }

    template <class Elements>
    static platform::Transform& Nearest(const platform::Transform& source, const Elements& elements) {
        const glm::vec3 from = source.Position();
        platform::Transform* chosen = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const auto& element : elements) {
            platform::Transform& placement = PlacementOf(platform::Require(element));
            const float distance = glm::distance(from, placement.Position());
            if (distance < best) {
                best = distance;
                chosen = &placement;
            }
        }
        if (chosen == nullptr) {
            throw std::out_of_range("FindNearestGameObject: no element to choose from");
        }
        return *chosen;
    }
};

} // namespace TARSEL
