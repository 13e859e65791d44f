// hemline_font_baker [--web] FONT.ttf OUT.atlas: bakes the UI character set from the font as the game would
// at start-up and stores it, so the game only reads the file; with --web, the browser's smaller atlas
// (WebFontAtlas). The build runs it whenever the font or the baker changes.
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"
#include "device/text/WebFontAtlas.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const bool web = argc == 4 && std::string_view(argv[1]) == "--web";
    if (argc != 3 && !web) {
        std::fprintf(stderr, "usage: hemline_font_baker [--web] FONT.ttf OUT.atlas\n");
        return 2;
    }
    const std::string font = argv[argc - 2];
    const std::string out = argv[argc - 1];
    std::string error;
    const std::optional<device::FontAtlas> atlas =
        web ? device::WebFontAtlas::Bake(font, error)
            : device::FontAtlas::Bake(font, device::CharacterSet::Ui(), device::FontAtlasSettings{}, error);
    if (!atlas || !atlas->Write(out, error)) {
        std::fprintf(stderr, "hemline_font_baker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
