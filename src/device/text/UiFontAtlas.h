// UiFontAtlas: the UI font's atlas as a program starts: read from the file the build baked, which takes
// milliseconds, and baked from the font only when that file is missing or unreadable. The browser's build
// only reads it (web/UiFontAtlas.cpp): its atlas is packed into it, and the baker would cost the download.
#pragma once

#include "device/text/FontAtlas.h"

#include <optional>
#include <string>

namespace device {

class UiFontAtlas {
public:
    // The atlas in `atlasPath` (none when empty); else, after one warning naming it, the UI character set
    // baked from `fontPath` as the build bakes it. nullopt with `error` naming both files when neither
    // works (and no warning: the caller has the one to give).
    static std::optional<FontAtlas> Load(const std::string& fontPath, const std::string& atlasPath,
                                         std::string& error);
};

} // namespace device
