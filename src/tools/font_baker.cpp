// hemline_font_baker FONT.ttf OUT.atlas: bakes the UI character set from the font as the game would at
// start-up and stores it, so the game only reads the file. The build runs it whenever the font or the
// baker changes.
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hemline_font_baker FONT.ttf OUT.atlas\n");
        return 2;
    }
    std::string error;
    const std::optional<device::FontAtlas> atlas =
        device::FontAtlas::Bake(argv[1], device::CharacterSet::Ui(), device::FontAtlasSettings{}, error);
    if (!atlas || !atlas->Write(argv[2], error)) {
        std::fprintf(stderr, "hemline_font_baker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
