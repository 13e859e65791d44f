/*
 * Bakes the browser's character set with the browser's settings, then coarsens the distances of a
 * bake that succeeded.
 */
#include "device/text/WebFontAtlas.h"

#include "device/text/CharacterSet.h"

namespace device {

std::optional<FontAtlas> WebFontAtlas::Bake(const std::string& path, std::string& error) {
    std::optional<FontAtlas> atlas = FontAtlas::Bake(path, CharacterSet::Web(), kSettings, error);
    if (atlas) {
        atlas->KeepDistanceBits(kDistanceBits);
    }
    return atlas;
}

} // namespace device
