/*
 * Tries the baked atlas file first and the font second; the bake's outcome decides whether the
 * file's failure becomes a log warning or part of the caller's error.
 */
#include "device/text/UiFontAtlas.h"

#include "device/text/CharacterSet.h"
#include "platform/core/Log.h"

namespace device {

std::optional<FontAtlas> UiFontAtlas::Load(const std::string& fontPath, const std::string& atlasPath,
                                           std::string& error) {
    std::string atlasError;
    if (!atlasPath.empty()) {
        if (std::optional<FontAtlas> atlas = FontAtlas::Read(atlasPath, atlasError)) {
            return atlas;
        }
    }
    std::optional<FontAtlas> baked =
        FontAtlas::Bake(fontPath, CharacterSet::Ui(), FontAtlasSettings{}, error);
    // Stays empty when no atlas path was given, so a bake that was wanted from the start brings no
    // warning.
    if (!atlasError.empty()) {
        if (baked) {
            platform::Log::Warning("UI: " + atlasError + "; the atlas is baked from " + fontPath +
                                   " instead");
        } else {
            // Both named in the one error, so a program without either warns once.
            error = atlasError + "; " + error;
        }
    }
    return baked;
}

} // namespace device
