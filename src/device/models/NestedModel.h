// NestedModel: a part that places another model's parts, with some of its colours swapped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace device::models {

struct NestedModel {
    std::string model;
    // Palette names: each first colour drawn as the second.
    std::vector<std::pair<std::string, std::string>> recolor;
};

} // namespace device::models
