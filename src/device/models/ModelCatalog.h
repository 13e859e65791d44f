// ModelCatalog: every model of a models folder (each *.json in it), read and checked together: each
// name defined once across the files, every nested model there and none holding itself.
#pragma once

#include "device/models/ModelDefinition.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Palette;
}

namespace device::models {

class ModelCatalog {
public:
    // Models inside models: the shipped ones nest at most 2 deep.
    static constexpr std::size_t kDeepestNesting = 16;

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
    // How many models deep `model` is, itself included; `heights` holds those of the models found good
    // already, so a model nested many times is checked once.
    std::size_t CheckNesting(const ModelDefinition& model, std::vector<std::string>& holders,
                             std::map<std::string, std::size_t>& heights) const;

    std::map<std::string, ModelDefinition> models_;
};

} // namespace device::models
