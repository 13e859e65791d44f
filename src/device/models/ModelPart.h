// ModelPart: one piece of a model as its file describes it: a generated shape or a nested model, its
// colour, its place in the model and how it is shaded.
#pragma once

#include "device/models/Capsule.h"
#include "device/models/Ellipsoid.h"
#include "device/models/Extrusion.h"
#include "device/models/Lathe.h"
#include "device/models/NestedModel.h"
#include "device/models/RoundedBox.h"
#include "device/models/Tube.h"

#include <glm/vec3.hpp>
#include <string>
#include <variant>

namespace device::models {

struct ModelPart {
    enum class Normals { AsShape, Smooth, Flat };

    // Empty when the file gives none.
    std::string name;
    // How messages name it: `part "eye"`, or `part [2]` by its place when it has no name.
    std::string label;
    std::variant<RoundedBox, Ellipsoid, Capsule, Lathe, Tube, Extrusion, NestedModel> shape;
    // A palette name.
    std::string colour = "white";
    glm::vec3 position{0.0f};
    // Euler degrees, as the scene's.
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    // Built a second time mirrored in x.
    bool mirror = false;
    Normals normals = Normals::AsShape;
};

} // namespace device::models
