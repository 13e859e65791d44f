// ModelText: models files written in a test, read with a small palette of their own, built or failed.
#pragma once

#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/models/ModelFileReader.h"
#include "device/render/MeshData.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline const platform::Palette& ModelPalette() {
    static const platform::Palette palette = platform::Palette::Parse(
        "palette.json",
        R"({"colors": {"white": "#FFFFFF", "rose": "#E8758A", "mint": "#BDE7D3", "sky": "#A9D6F5"}})");
    return palette;
}

// The files (name, text) read into one catalog, checked.
inline device::models::ModelCatalog
ModelCatalogOf(const std::vector<std::pair<std::string, std::string>>& files) {
    device::models::ModelCatalog catalog;
    for (const auto& [name, text] : files) {
        catalog.Add(device::models::ModelFileReader::Parse(name, text, ModelPalette()));
    }
    catalog.Check();
    return catalog;
}

// The model `name` of a file "models.json" holding `text`.
inline device::render::MeshData BuiltModel(const std::string& text, const std::string& name) {
    const device::models::ModelCatalog catalog = ModelCatalogOf({{"models.json", text}});
    return device::models::ModelBuilder(catalog, ModelPalette()).Build(*catalog.Find(name));
}

// One model "m" of the given parts (a JSON list), built.
inline device::render::MeshData BuiltParts(const std::string& parts) {
    return BuiltModel(R"({"models": {"m": {"parts": )" + parts + "}}}", "m");
}

// The message reading and building every model of the files gives, or "" when they are good.
inline std::string ModelFaultOf(const std::vector<std::pair<std::string, std::string>>& files) {
    try {
        const device::models::ModelCatalog catalog = ModelCatalogOf(files);
        device::models::ModelBuilder(catalog, ModelPalette()).BuildAll();
    } catch (const platform::SceneFileError& e) {
        return e.what();
    }
    return "";
}

} // namespace testing_support
