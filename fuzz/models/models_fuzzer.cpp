// The model files, as a drawing run builds them: the input is a models file with the other models files
// and the palette it may use (a FileBundle over a scratch assets folder: the file is models/fuzz.json, the
// others models/<name>.json and palette.json; without one the shipped palette is used). Every model is
// read, checked and built with its blend shapes; a broken file may only end in SceneFileError.
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "platform/core/Log.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"
#include "support/FileBundle.h"
#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>

namespace {

const platform::Palette& ShippedPalette() {
    static const platform::Palette palette = platform::Palette::Read(HEMLINE_ASSETS_DIR "/palette.json");
    return palette;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ShippedPalette();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::FileBundle bundle(data, size, "models/fuzz.json");
    const fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Empty();
    for (const auto& [path, bytes] : bundle.Files()) {
        folder.Write(path, bytes);
    }
    const platform::LogCapture log;
    try {
        const platform::Palette palette =
            bundle.Has("palette.json") ? platform::Palette::Read(folder / "palette.json") : ShippedPalette();
        const device::models::ModelCatalog catalog =
            device::models::ModelCatalog::ReadFolder(folder / "models", palette);
        device::models::ModelBuilder(catalog, palette).BuildAll();
    } catch (const platform::SceneFileError&) {
        // The one way a broken file may end.
    }
    return 0;
}
