// Assets: where the game's scene files and resources are on this machine.
#pragma once

#include <string>

namespace app {

class Assets {
public:
    // The assets folder: the packed one when the program carries its data (a platform::PackedFiles table is
    // installed), else $HEMLINE_ASSETS, else next to or above the executable, else the source tree's.
    static std::string Root();
    // The UI font the build copies from Debian: the packed one when the program carries it, else
    // fonts/ui.ttf next to or above the executable, else in the working folder.
    static std::string UiFont();
    // The atlas the build bakes from it: fonts/ui.atlas, found the same way.
    static std::string UiAtlas();
};

} // namespace app
