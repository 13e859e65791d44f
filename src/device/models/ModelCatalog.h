// ModelCatalog: every model of a models folder (each *.json in it), read and checked together: each
// name defined once across the files, every nested model there and none holding itself.
#pragma once

#include "device/models/ModelDefinition.h"

#include <map>
#include <string>
#include <vector>

namespace platform {
class Palette;
}

namespace device::models {

class ModelCatalog {
public:
    // Every models file in `folder`, in name order; a missing folder holds none. Throws
    // platform::SceneFileError at the first fault.
    static ModelCatalog ReadFolder(const std::string& folder, const platform::Palette& palette);

    // Adds the models of one file, read already; throws when one's name is taken.
    void Add(std::vector<ModelDefinition> models);
    // Checks that nested models exist and none holds itself; throws at the first fault.
    void Check() const;

    const ModelDefinition* Find(const std::string& name) const;
    const std::map<std::string, ModelDefinition>& Models() const { return models_; }

private:
    void CheckNesting(const ModelDefinition& model, std::vector<std::string>& holders) const;

    std::map<std::string, ModelDefinition> models_;
};

} // namespace device::models
