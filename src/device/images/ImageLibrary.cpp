/*
 * Gathers the recipes of a folder's image files into one map keyed by name. Load lists the files,
 * parses each and passes its recipes through Add, which refuses a name already held, so a clash
 * between files stops the whole load. Find, Textures and Sprites then hand out pointers into that
 * map, which stays the owner.
 */
#include "device/images/ImageLibrary.h"

#include "device/images/ImageFileReader.h"
#include "platform/data/DataFiles.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace device::images {

ImageLibrary ImageLibrary::Load(const std::string& folder, const platform::Palette& palette) {
    std::error_code error;
    std::vector<std::string> files =
        platform::DataFiles::Files(folder, platform::DataFiles::Depth::Folder, error);
    if (error) {
        throw platform::SceneFileError(folder + ": can not read the image folder (" + error.message() + ")");
    }
    // The extension must match exactly: `ui.json` stays, `ui.JSON` and `README.md` are dropped.
    // With nothing left, the library comes back empty and no error is raised.
    std::erase_if(files,
                  [](const std::string& file) { return std::filesystem::path(file).extension() != ".json"; });
    ImageLibrary library;
    for (const std::string& path : files) {
        for (ImageRecipe& recipe : ImageFileReader::Read(path, platform::JsonFile::Read(path), palette)) {
            library.Add(std::move(recipe));
        }
    }
    return library;
}

ImageLibrary ImageLibrary::Load(const std::string& folder, const std::string& palettePath) {
    return Load(folder, platform::Palette::Read(palettePath));
}

void ImageLibrary::Add(ImageRecipe recipe) {
    // Looked up before inserting, because emplace on a taken key would quietly keep the old
    // recipe; here the message can name both files.
    if (const auto taken = recipes_.find(recipe.name); taken != recipes_.end()) {
        throw platform::SceneFileError(recipe.file + ": image \"" + recipe.name + "\": already defined in " +
                                       taken->second.file);
    }
    // The key is a separate copy, so moving the recipe into the map leaves its own `name` filled
    // in as well.
    std::string name = recipe.name;
    recipes_.emplace(std::move(name), std::move(recipe));
}

const ImageRecipe* ImageLibrary::Find(std::string_view name) const {
    const auto found = recipes_.find(name);
    return found == recipes_.end() ? nullptr : &found->second;
}

std::vector<const ImageRecipe*> ImageLibrary::Textures() const {
    std::vector<const ImageRecipe*> textures;
    // The map iterates in key order, which gives the result its name order.
    for (const auto& entry : recipes_) {
        if (!entry.second.sprite) {
            textures.push_back(&entry.second);
        }
    }
    return textures;
}

std::vector<const ImageRecipe*> ImageLibrary::Sprites() const {
    std::vector<const ImageRecipe*> sprites;
    for (const auto& entry : recipes_) {
        if (entry.second.sprite) {
            sprites.push_back(&entry.second);
        }
    }
    return sprites;
}

} // namespace device::images
