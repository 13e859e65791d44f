// ImageFileReader: the pictures of one image file (assets/images/*.json), checked field by field.
//
// A fault throws platform::SceneFileError with one message naming the file, the image, the shape and the
// field, as scene files do: `images/ui.json: image "panel", draw 2, field "radius": expected a number
// of at least 0, found the number -3`.
#pragma once

#include "device/images/ImageRecipe.h"
#include "platform/data/Palette.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace device::images {

class ImageFileReader {
public:
    // The pictures of `file`, parsed already, read from `path` (named in messages).
    static std::vector<ImageRecipe> Read(const std::string& path, const nlohmann::json& file,
                                         const platform::Palette& palette);
};

} // namespace device::images
