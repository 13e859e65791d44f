// The browser's UiFontAtlas: its build packs the atlas (WebFontAtlas), so a page only reads it and never
// bakes from the font. Leaving the bake out keeps stb_truetype's rasteriser and distance fields out of the
// download, 15 KB gzipped, and a page without a readable atlas still plays, its labels as placeholders.
#include "device/text/UiFontAtlas.h"

namespace device {

std::optional<FontAtlas> UiFontAtlas::Load(const std::string& /*fontPath*/, const std::string& atlasPath,
                                           std::string& error) {
    if (atlasPath.empty()) {
        error = "no font atlas";
        return std::nullopt;
    }
    return FontAtlas::Read(atlasPath, error);
}

} // namespace device
