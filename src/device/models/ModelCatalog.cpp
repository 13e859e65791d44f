/*
 * Gathers the models of a folder's files under their names and checks how they nest. ReadFolder
 * adds every file first and runs Check once at the end, because a model may hold one from a file
 * read later. Check walks down from each model, keeping the chain of holders it came through and
 * the heights of models already found good.
 */
#include "device/models/ModelCatalog.h"

#include "device/models/ModelFileReader.h"
#include "platform/data/DataFiles.h"
#include "platform/data/SceneFileError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace device::models {
namespace {

// Does not return, so the code after a failed test can rely on what was tested.
[[noreturn]] void Fail(const ModelDefinition& model, const ModelPart& part, const std::string& problem) {
    throw platform::SceneFileError(model.file + ": model \"" + model.name + "\", part " + part.label +
                                   ", field \"model\": " + problem);
}

} // namespace

ModelCatalog ModelCatalog::ReadFolder(const std::string& folder, const platform::Palette& palette) {
    ModelCatalog catalog;
    if (!platform::DataFiles::IsFolder(folder)) {
        return catalog;
    }
    std::error_code error;
    std::vector<std::string> files =
        platform::DataFiles::Files(folder, platform::DataFiles::Depth::Folder, error);
    // Files of other kinds, such as a README, may lie in the folder too.
    std::erase_if(files,
                  [](const std::string& file) { return std::filesystem::path(file).extension() != ".json"; });
    for (const std::string& file : files) {
        catalog.Add(ModelFileReader::Read(file, palette));
    }
    catalog.Check();
    return catalog;
}

void ModelCatalog::Add(std::vector<ModelDefinition> models) {
    for (ModelDefinition& model : models) {
        if (const ModelDefinition* taken = Find(model.name)) {
            throw platform::SceneFileError(model.file + ": model \"" + model.name +
                                           "\": expected a name no other model has, found one " +
                                           taken->file + " defines too");
        }
        // The key is copied out first, because moving the model takes its name along.
        std::string name = model.name;
        models_.emplace(std::move(name), std::move(model));
    }
}

const ModelDefinition* ModelCatalog::Find(const std::string& name) const {
    const auto found = models_.find(name);
    // Null for an unknown name. The pointer stays good while more models are added, as a std::map
    // does not move its entries.
    return found == models_.end() ? nullptr : &found->second;
}

void ModelCatalog::Check() const {
    std::map<std::string, std::size_t> heights;
    for (const auto& [name, model] : models_) {
        std::vector<std::string> holders;
        CheckNesting(model, holders, heights);
    }
}

std::size_t ModelCatalog::CheckNesting(const ModelDefinition& model, std::vector<std::string>& holders,
                                       std::map<std::string, std::size_t>& heights) const {
    // Heights are stored only for models checked to the bottom, so one found here cannot lead back
    // to a holder. The caller still adds its own depth to the height.
    if (const auto known = heights.find(model.name); known != heights.end()) {
        return known->second;
    }
    holders.push_back(model.name);
    std::size_t height = 1;
    for (const ModelPart& part : model.parts) {
        const auto* nested = std::get_if<NestedModel>(&part.shape);
        if (nested == nullptr) {
            continue;
        }
        const ModelDefinition* inner = Find(nested->model);
        if (inner == nullptr) {
            Fail(model, part,
                 "expected a model's name, found the text '" + nested->model + "' (no such model)");
        }
        // Looked for before going down, so a loop is reported as one and not as nesting that is
        // too deep. The message spells out the chain, as in "a holds b holds a".
        if (std::find(holders.begin(), holders.end(), inner->name) != holders.end()) {
            std::string chain;
            for (const std::string& holder : holders) {
                chain += holder + " holds ";
            }
            Fail(model, part,
                 "expected a model that does not hold this one, found the text '" + nested->model + "' (" +
                     chain + inner->name + ")");
        }
        // Not followed past the bound, so a long chain of models takes no more stack than the bound.
        const std::size_t depth =
            holders.size() + (holders.size() < kDeepestNesting ? CheckNesting(*inner, holders, heights) : 1);
        // Depth counts from the outermost holder. With 16 holders the inner model is not entered
        // but counted as 1, which makes 17 and fails.
        if (depth > kDeepestNesting) {
            Fail(model, part,
                 "expected models nested at most " + std::to_string(kDeepestNesting) +
                     " deep, found the text '" + nested->model + "', which makes them " +
                     std::to_string(depth) + " deep");
        }
        // Takes the holders above this model off again. If a holds b and b holds c, then c is 1
        // high, b is 3 - 2 + 1 = 2 and a is 3 - 1 + 1 = 3.
        height = std::max(height, depth - holders.size() + 1);
    }
    holders.pop_back();
    heights.emplace(model.name, height);
    return height;
}

} // namespace device::models
