// FontAtlasFile: a baked FontAtlas stored as one small binary file, so a program loads it in
// milliseconds instead of baking the distance fields from the font at start-up.
//
// Little-endian throughout: the magic "HMLATLAS", a version, the bake settings, the line metrics, the
// image's height, the glyph and kerning counts, the glyph table and kerning pairs sorted by character,
// then the R8 pixels row by row. The pixels stay raw: the loader needs no decoder, a load is one read,
// and the few hundred KB compress well wherever the file is downloaded.
//
// The file is read as untrusted: every field is checked before it is used, and a file that fails gets
// one error naming it and the field instead of a crash or a huge allocation.
#pragma once

#include <optional>
#include <string>

namespace device {

class FontAtlas;

class FontAtlasFile {
public:
    static constexpr unsigned kVersion = 1;

    static std::optional<FontAtlas> Read(const std::string& path, std::string& error);
    // Writes beside `path` first and renames, so a reader never sees half a file.
    static bool Write(const FontAtlas& atlas, const std::string& path, std::string& error);
};

} // namespace device
