// WebFontAtlas: the UI font's atlas as the browser build downloads it. The desktop's (48 px ems, a distance
// field 6 texels wide, 199 glyphs) is 155 KB gzipped, near a third of the whole game's budget in a
// browser; this one draws the same texts at phone sizes in 20 KB. The build bakes it with
// `hemline_font_baker --web` and the browser reads it as the desktop reads its own, so a page starts without
// baking: baking these glyphs from the font takes WebAssembly over 100 ms even on a desktop's core.
#pragma once

#include "device/text/FontAtlas.h"

#include <optional>
#include <string>

namespace device {

class WebFontAtlas {
public:
    // 32 px ems still draw titles of a hundred pixels sharp; a field 3 texels wide covers the edge's
    // smoothing and the text shadow's fade.
    static constexpr FontAtlasSettings kSettings{
        .bakeSize = 32.0f, .padding = 3, .onEdge = 128, .width = 512};
    // 64 levels: a level is a tenth of a texel at this field's slope, and the file gzips to 70% of its size
    // with all 256.
    static constexpr int kDistanceBits = 6;

    // CharacterSet::Web() baked from the font in `path` with kSettings and kDistanceBits; nullopt with
    // `error` naming the file as FontAtlas::Bake gives it.
    static std::optional<FontAtlas> Bake(const std::string& path, std::string& error);
};

} // namespace device
