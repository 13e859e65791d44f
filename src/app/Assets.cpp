#include "app/Assets.h"

#include "platform/data/DataFiles.h"
#include "platform/data/PackedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

// Where the build packs the data files into a program that carries them (the top CMakeLists.txt says).
constexpr const char* kPackedAssets = HEMLINE_PACKED_ASSETS;
constexpr const char* kPackedFonts = HEMLINE_PACKED_FONTS;

bool HasScenes(const std::filesystem::path& folder) {
    return platform::DataFiles::IsFolder((folder / "scenes").string());
}

// A file the build puts next to the executable: packed, else there or one folder up, else relative to the
// working folder.
std::string BuiltFile(const std::filesystem::path& name) {
    // A program that carries its data may have no disk to look on.
    if (platform::PackedFiles::Installed()) {
        return (kPackedFonts / name.filename()).string();
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate : {exe.parent_path() / name, exe.parent_path().parent_path() / name}) {
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate.string();
            }
        }
    }
    return name.string();
}

} // namespace

std::string Assets::Root() {
    if (platform::PackedFiles::Installed()) {
        return kPackedAssets;
    }
    if (const char* configured = std::getenv("HEMLINE_ASSETS");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (HasScenes(candidate)) {
                return candidate.string();
            }
        }
    }
#ifdef HEMLINE_SOURCE_ASSETS
    if (HasScenes(HEMLINE_SOURCE_ASSETS)) {
        return HEMLINE_SOURCE_ASSETS;
    }
#endif
    return "assets";
}

std::string Assets::UiFont() {
    return BuiltFile("fonts/ui.ttf");
}

std::string Assets::UiAtlas() {
    return BuiltFile("fonts/ui.atlas");
}

} // namespace app
