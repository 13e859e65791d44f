// ModelDefinition: one model of a models file (assets/models/README.md), read and checked.
#pragma once

#include "device/models/BlendShapeDefinition.h"
#include "device/models/ModelPart.h"

#include <string>
#include <vector>

namespace device::models {

struct ModelDefinition {
    // The file it is defined in, for messages.
    std::string file;
    std::string name;
    std::vector<ModelPart> parts;
    // The n-th is blend shape n.
    std::vector<BlendShapeDefinition> blendShapes;
};

} // namespace device::models
