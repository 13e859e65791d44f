// BlendShapeDefinition: a model's blend shape as its file describes it: the model's parts again, with
// the fields it names replaced.
#pragma once

#include "device/models/ModelPart.h"

#include <string>
#include <vector>

namespace device::models {

struct BlendShapeDefinition {
    // How messages name it: `blend shape "smile"`, or `blend shape [1]` by its place.
    std::string label;
    std::vector<ModelPart> parts;
};

} // namespace device::models
