// BlendShapeDefinition: a model's blend shape as its file describes it: the parts it changes, each
// again with the fields it names replaced.
#pragma once

#include "device/models/ModelPart.h"

#include <cstddef>
#include <string>
#include <vector>

namespace device::models {

struct BlendShapeDefinition {
    // How messages name it: `blend shape "smile"`, or `blend shape [1]` by its place.
    std::string label;
    // Which of the model's parts it changes (their places in the model's list), and each one changed.
    std::vector<std::size_t> changed;
    std::vector<ModelPart> parts;
};

} // namespace device::models
