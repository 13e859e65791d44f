// ModelFileReader: one models file (assets/models/README.md) read into model definitions, every field
// checked. The first fault throws platform::SceneFileError with one message naming the file, the model,
// the blend shape, the part and the field, what was expected and what was found:
//
//   models/face.json: model "face", part "mouth", field "path": expected at least 2 points, found 1
//
// A part with no name is named by its place in the list (`part [2]`), a blend shape likewise. Whether
// nested models exist is the catalog's to check, which knows every file.
#pragma once

#include "device/models/ModelDefinition.h"

#include <string>
#include <vector>

namespace platform {
class Palette;
}

namespace device::models {

class ModelFileReader {
public:
    static std::vector<ModelDefinition> Read(const std::string& path, const platform::Palette& palette);
    // `text` read as if it were the file `path`.
    static std::vector<ModelDefinition> Parse(const std::string& path, const std::string& text,
                                              const platform::Palette& palette);
};

} // namespace device::models
