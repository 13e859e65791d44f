#include "app/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

bool HasScenes(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "scenes", error);
}

} // namespace

std::string Assets::Root() {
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
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {exe.parent_path() / "fonts/ui.ttf", exe.parent_path().parent_path() / "fonts/ui.ttf"}) {
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate.string();
            }
        }
    }
    return "fonts/ui.ttf";
}

} // namespace app
